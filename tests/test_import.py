import subprocess
import sys


def test_package_imports_native_module(native):
    import tessivar

    assert tessivar._tessivar is native
    assert native.__name__.endswith("_tessivar")


def test_import_starts_no_thread():
    code = (
        "import threading, tessivar\n"
        "print(threading.active_count())\n"
        "import os\n"
        "print(len(os.listdir('/proc/self/task')))\n"
    )
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    py_threads, os_threads = out.stdout.split()
    assert py_threads == "1"
    assert os_threads == "1"
