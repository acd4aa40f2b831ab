"""The Python examples run and agree with the physics they print."""
import os
import runpy

SOURCE = os.environ["VELK_SOURCE_DIR"]


def run_example(name):
    return runpy.run_path(os.path.join(SOURCE, "examples", "python", name))["main"]()


def test_the_fin_study_follows_the_fin_law(capsys):
    rows = run_example("fin_length_study.py")
    assert len(rows) == 5
    for length, tip, law in rows:
        assert abs(tip - law) < 0.01 * (law - 25.0), (length, tip, law)
    assert "tip, fin law" in capsys.readouterr().out
