"""get_field, the JSON-to-Python conversion and the record class pattern."""

import json

import pytest


@pytest.fixture(scope="module")
def ops(testing):
    return testing.OpsSync()


@pytest.mark.parametrize(
    "name,camel",
    [
        ("condition_id", "conditionId"),
        ("volume_24hr", "volume24hr"),
        ("type_", "type"),
        ("_id", "Id"),
        ("a__b", "aB"),
        ("one_two_three", "oneTwoThree"),
        ("plain", "plain"),
        ("keep_CAPS", "keepCAPS"),
        ("x_ßy", "xSSy"),  # full mapping: one character becomes two
        ("a_é", "aÉ"),
        ("a_ǆ", "aǄ"),
        ("__", ""),
    ],
)
def test_camel_case(testing, name, camel):
    assert testing.camel_case(name) == camel


@pytest.mark.parametrize(
    "record,name,expected",
    [
        ({"conditionId": "c"}, "condition_id", "c"),
        ({"condition_id": "s"}, "condition_id", "s"),
        ({"condition_id": "s", "conditionId": "c"}, "condition_id", "c"),
        ({"conditionId": None, "condition_id": "s"}, "condition_id", None),  # null ends the search
        ({"volume24hr": 1.5}, "volume_24hr", 1.5),
        ({"type": "t"}, "type_", "t"),
        ({"id": 1, "_id": 2}, "_id", 2),
        ({"Id": 3, "_id": 2}, "_id", 3),
        ({"id": 1}, "_id", None),
        ({"aB": 1, "a__b": 2}, "a__b", 1),
        ({"xSSy": 1}, "x_ßy", 1),
        ({"other": 1}, "condition_id", None),
        ({}, "id", None),
    ],
)
def test_get_field_lookup(testing, record, name, expected):
    assert testing.get_field(json.dumps(record), name) == expected


@pytest.mark.parametrize("value", ["[1]", '"id"', "null", "5"])
def test_get_field_of_a_non_object_is_none(testing, value):
    assert testing.get_field(value, "id") is None


def test_conversion_keeps_integers_and_floats_apart(testing):
    record = json.dumps(
        {
            "n": 5,
            "f": 5.0,
            "big": 18446744073709551615,
            "low": -9223372036854775808,
            "t": True,
            "nested": {"b": [1, 2.5, None, "x"], "a": {}},
        }
    )
    values = {k: testing.get_field(record, k) for k in ("n", "f", "big", "low", "t", "nested")}
    assert type(values["n"]) is int and values["n"] == 5
    assert type(values["f"]) is float and values["f"] == 5.0
    assert values["big"] == 18446744073709551615
    assert values["low"] == -9223372036854775808
    assert values["t"] is True
    assert values["nested"] == {"a": {}, "b": [1, 2.5, None, "x"]}
    assert list(values["nested"]) == ["a", "b"]  # the value's key order


SAMPLE = {
    "id": "m1",
    "conditionId": "0xabc",
    "condition_id": "snake",
    "volume24hr": 1200.0,
    "type": "binary",
    "questionID": "q-7",
    "tokens": [{"tokenId": "t1", "price": "0.5"}],
    "count": 3,
    "price": None,
    "b": 1,
    "a": 2,
}


@pytest.fixture
def sample(ops):
    return ops.record(json.dumps(SAMPLE))


def test_getters(sample):
    assert sample.id == "m1"
    assert sample.condition_id == "0xabc"
    assert sample.volume_24hr == 1200.0 and type(sample.volume_24hr) is float
    assert sample.type_ == "binary"
    assert sample.question_id == "q-7"  # exact-key getter
    assert sample.count == 3 and type(sample.count) is int
    assert sample.price is None  # null
    assert sample.flag is None  # absent
    assert sample.tokens == [{"tokenId": "t1", "price": "0.5"}]


def test_exact_key_getter_reads_only_its_key(ops):
    record = ops.record(json.dumps({"questionId": "camel", "question_id": "snake"}))
    assert record.question_id is None


def test_to_dict_and_nested_values_are_fresh_copies(sample):
    first = sample.to_dict()
    assert first == dict(sorted(SAMPLE.items()))
    assert list(first) == sorted(SAMPLE)
    first["id"] = "changed"
    first["tokens"].append("x")
    tokens = sample.tokens
    tokens[0]["price"] = "9"
    assert sample.to_dict() == dict(sorted(SAMPLE.items()))
    assert sample.to_dict() is not sample.to_dict()
    assert sample.tokens == [{"tokenId": "t1", "price": "0.5"}]


def test_str_and_repr_are_compact_json_in_key_order(ops):
    record = ops.record('{"b": 1, "a": "x\\"y\\nz é", "c": [1.5, null, true]}')
    text = '{"a":"x\\"y\\nz é","b":1,"c":[1.5,null,true]}'
    assert str(record) == text
    assert repr(record) == f"Sample({text})"


def test_record_class_shape(testing, sample):
    cls = testing.Sample
    assert cls.__module__ == "builtins" and cls.__name__ == "Sample"
    assert cls.__doc__ is None
    assert cls.to_dict.__text_signature__ == "($self)"
    assert cls.id.__doc__ is None
    with pytest.raises(TypeError) as info:
        cls()
    assert str(info.value) == "cannot create 'builtins.Sample' instances"
    with pytest.raises(AttributeError):
        sample.id = "x"
    with pytest.raises(AttributeError):
        del sample.id
    with pytest.raises(AttributeError):
        sample.anything = 1
    assert not hasattr(sample, "__dict__")
    with pytest.raises(TypeError):
        sample.to_dict(1)
    assert sample != ops_record_again(testing)  # identity equality


def ops_record_again(testing):
    return testing.OpsSync().record(json.dumps(SAMPLE))


def test_records_of_any_json_value(ops):
    scalar = ops.record("[1, 2]")
    assert scalar.id is None and scalar.to_dict() == [1, 2] and str(scalar) == "[1,2]"
