"""The two forms of a record object: one over its answer's text, one over the decoded
record. They are made by separate code (the reader's check and the member read from text;
the decoder and the member written back), so every record class is compared both ways on
every property, to_dict, str() and repr()."""

import json

import pytest

import tessivar
from tessivar import _tessivar
from gamma_support import COMMENT, MARKET


def properties(cls):
    return [name for name, member in vars(cls).items() if type(member).__name__ == "getset_descriptor"]


def record_classes():
    """Every record class of the module, the v2 ones included, as (name, class)."""
    found = []
    for prefix, module in (("", _tessivar), ("v2.", _tessivar.v2)):
        for name, cls in sorted(vars(module).items()):
            if isinstance(cls, type) and callable(getattr(cls, "to_dict", None)) and cls is not _tessivar.v2.Page:
                found.append((prefix + name, cls))
    return found


CLASSES = record_classes()


def assert_alike(cls, decoded, over_text):
    assert len(decoded) == len(over_text)
    for a, b in zip(decoded, over_text):
        assert type(a) is type(b) is cls
        assert str(a) == str(b) and repr(a) == repr(b)
        assert a.to_dict() == b.to_dict() and list(a.to_dict()) == list(b.to_dict())
        for p in properties(cls):
            x, y = getattr(a, p), getattr(b, p)
            assert x == y and type(x) is type(y), p


@pytest.fixture(scope="module")
def kept_as_text(testing):
    return dict(testing.record_classes())


def test_every_record_class_is_listed(kept_as_text):
    assert set(kept_as_text) == {cls for _, cls in CLASSES}


# Fixtures made from each class's own table: every member present in table order, only the
# required members, and every member in the array form with the optional ones null.
@pytest.mark.parametrize("cls", [cls for _, cls in CLASSES], ids=[name for name, _ in CLASSES])
def test_records_over_their_text_answer_as_decoded_records(testing, kept_as_text, cls):
    if not kept_as_text[cls]:
        pytest.skip("read by a codec of its own: always decoded")
    text = testing.record_fixture(cls)
    decoded, over_text = testing.two_ways(cls, text)
    assert_alike(cls, decoded, over_text)
    every, required, array_form = json.loads(text)
    # The first record holds every member, none of them null.
    full = decoded[0].to_dict()
    assert len(every) == len(full) == len(array_form) and None not in full.values()
    assert len(required) <= len(every)


# Answers whose records take every road through the reader: whitespace, escapes, members
# the record does not name, nulls, integers read as floats, the array form, adapters.
HAND_WRITTEN = [
    (tessivar.Market, [
        MARKET,
        dict(MARKET, slug=None, volume1wk=2, bestBid=1e16, description='a"b\\c\u00e9\n\u2603',
             tokens=[{"tokenId": "t", "outcome": "Yes", "price": None, "winner": True},
                     ["t2", "No", "0.5", None]],
             tags=[{"id": "3", "slug": "t", "label": "T", "createdBy": 4}],
             rewards={"rates": [1, 2.5, None], "b": {}}, unknown={"deep": [[1], {"x": "y"}]},
             commentCount=-3, negRisk=False),
    ]),
    (tessivar.Comment, [
        COMMENT,
        dict(COMMENT, parentEntityType="Series", parentEntityID=-4,
             createdAt="2024-05-01T10:00:00.5+02:00", reactions=[{"id": "r", "commentID": 3}],
             profile={"name": "bob", "positions": [{"tokenId": "t", "positionSize": "1"}]}),
        dict(COMMENT, parentEntityType="Other", updatedAt=None),
        ["c2", "b", "Event", 5, None, "0xu", None, "2024-05-01T08:00:00Z", None, None, [], 0, 1],
    ]),
]


@pytest.mark.parametrize("cls, answer", HAND_WRITTEN, ids=["Market", "Comment"])
def test_hand_written_answers_read_alike_both_ways(testing, cls, answer):
    decoded, over_text = testing.two_ways(cls, json.dumps(answer, indent=1))
    assert len(decoded) == len(answer)
    assert_alike(cls, decoded, over_text)
