"""The Python module: models in and out, the commands with their dialogs'
values and refusals, and results equal to velk-cli's."""
import os
import subprocess

import numpy as np
import pytest

import velk

SOURCE = os.environ["VELK_SOURCE_DIR"]
CLI = os.environ["VELK_CLI"]
EXAMPLES = os.path.join(SOURCE, "examples")


def slab(nx=8, ny=2, length=2.0, height=0.5):
    """A rectangle meshed by nx x ny cells, two triangles each."""
    xs, ys = np.meshgrid(np.linspace(0, length, nx + 1), np.linspace(0, height, ny + 1))
    nodes = np.column_stack([xs.ravel(), ys.ravel()])
    cells = []
    for j in range(ny):
        for i in range(nx):
            a = j * (nx + 1) + i
            cells += [[a, a + 1, a + nx + 2], [a, a + nx + 2, a + nx + 1]]
    return nodes, np.array(cells)


def test_a_project_solved_from_python_is_the_one_velk_cli_writes(tmp_path):
    for example in ("flow-channel.velk", "fin-heat.velk", "plate-structure.velk"):
        model = velk.open(os.path.join(EXAMPLES, example))
        model.solve(solver="sparse")
        model.save(str(tmp_path / "py.velk"))
        subprocess.run([CLI, "solve", os.path.join(EXAMPLES, example), "--solver", "sparse", "--quiet",
                        "-o", str(tmp_path / "cli.velk")], check=True)
        assert (tmp_path / "py.velk").read_bytes() == (tmp_path / "cli.velk").read_bytes(), example


def test_arrays_in_and_out():
    nodes, triangles = slab()
    model = velk.Model("heat", nodes, triangles)
    assert model.mode == 2
    np.testing.assert_array_equal(model.nodes, nodes)
    np.testing.assert_array_equal(model.triangles, triangles)
    # The outline: the boundary split at the four corners.
    assert model.lines.shape == (4, 4)
    with pytest.raises(ValueError, match="node index 99"):
        velk.Model("heat", nodes, np.array([[0, 1, 99]]))


def test_heat_through_a_slab_follows_the_conduction_law():
    """Temperatures 100 and 0 on the ends of a slab of conductivity 50: a
    linear profile, and the flux k·ΔT/L in every element."""
    nodes, triangles = slab(length=2.0)
    model = velk.Model("heat", nodes, triangles)
    for x, t in ((0.0, 100.0), (2.0, 0.0)):
        model.select(lines=model.lines_where(lambda x0, y0, x1, y1: (x0 == x) & (x1 == x)))
        model.command("ﾓﾃﾞﾙ作成/境界条件/温度/決定", {"value": t})
    model.select(elements=np.ones(len(triangles), dtype=bool))
    model.command("ﾓﾃﾞﾙ作成/材料特性/決定", {"材料名": "steel", "熱伝導率": 50.0})
    model.solve()
    assert model.calculated
    temperature = model.node_fields["temperature"]
    np.testing.assert_allclose(temperature, 100.0 - 50.0 * nodes[:, 0], atol=1e-9)
    flux = model.element_fields["heat flux"]
    np.testing.assert_allclose(flux[:, 0], 50.0 * 100.0 / 2.0, rtol=1e-9)
    np.testing.assert_allclose(flux[:, 1], 0.0, atol=1e-6)
    assert model.units["temperature"]


def test_results_at_points_along_lines_and_over_elements():
    model = velk.open(os.path.join(EXAMPLES, "flow-channel-solved.velk"))
    at = model.probe(-4.0, 0.5)
    assert abs(at["velocity x"] - 1.0) < 1e-3
    line = model.sample_line((-4.0, 0.9), (4.0, 0.9), 11)
    np.testing.assert_allclose(line["distance"], np.linspace(0, 8, 11))
    assert np.all(np.isfinite(line["potential"]))
    total = model.integrate()
    assert abs(total["speed"]["area"] - (16 - np.pi * 0.25)) < 0.01
    assert np.isnan(model.probe(9.0, 9.0)["potential"])


def test_an_acoustic_sweep_reads_into_arrays_as_velk_cli_writes_its_table(tmp_path):
    model = velk.open(os.path.join(EXAMPLES, "duct-acoustic.velk"))
    model.solve()
    sweep = model.sweep
    assert sweep["pressure"].shape == (len(sweep["frequency"]), len(sweep["nodes"])) == (99, 2)
    np.testing.assert_allclose(sweep["frequency"], np.arange(20.0, 1001.0, 10.0))
    table = tmp_path / "t.txt"
    subprocess.run([CLI, "solve", os.path.join(EXAMPLES, "duct-acoustic.velk"), "--quiet", "--sweep-table", str(table)],
                   check=True)
    rows = np.loadtxt(table)
    np.testing.assert_allclose(rows[:, 2].reshape(99, 2), sweep["pressure"], rtol=1e-5, atol=1e-12)
    assert velk.open(os.path.join(EXAMPLES, "flow-channel-solved.velk")).sweep is None


def test_the_supports_forces_balance_the_loads():
    model = velk.open(os.path.join(EXAMPLES, "plate-structure-solved.velk"))
    r = model.reactions()
    assert len(r["node"]) == 5
    assert abs(r["y"].sum() - 4000.0) < 1e-8 * 4000 and abs(r["x"].sum()) < 1e-8 * 4000


def test_refusals_raise_the_programs_message_and_change_nothing(tmp_path):
    model = velk.open(os.path.join(EXAMPLES, "flow-channel.velk"))
    model.save(str(tmp_path / "before.velk"))
    model.select()
    with pytest.raises(velk.Error, match="ﾗｲﾝを選択してください"):
        model.command("ﾓﾃﾞﾙ作成/境界条件/速度ﾎﾟﾃﾝｼｬﾙ/決定", {"value": 1.0})
    model.select(lines=[1])
    with pytest.raises(ValueError, match="has a control 'nonsense'"):
        model.command("ﾓﾃﾞﾙ作成/境界条件/速度ﾎﾟﾃﾝｼｬﾙ/決定", {"nonsense": 1.0})
    with pytest.raises(ValueError, match="no item"):
        model.command("ﾓﾃﾞﾙ作成/no such item")
    model.save(str(tmp_path / "after.velk"))
    assert (tmp_path / "before.velk").read_bytes() == (tmp_path / "after.velk").read_bytes()
    with pytest.raises(velk.Error, match="ファイルが開けません"):
        velk.open(str(tmp_path / "missing.velk"))


def test_a_model_that_cannot_be_calculated_raises_and_keeps_no_result():
    nodes, triangles = slab()
    model = velk.Model("flow", nodes, triangles)
    with pytest.raises(velk.Error):
        model.solve()
    assert not model.calculated


def test_the_solve_reports_progress_and_a_copy_is_independent():
    model = velk.open(os.path.join(EXAMPLES, "flow-channel.velk"))
    copy = model.copy()
    seen = []
    model.solve(progress=seen.append)
    assert model.calculated and not copy.calculated
    assert all(0 <= p <= 100 for p in seen)


def test_every_function_says_what_it_does():
    for name in ("open", "import_mesh"):
        assert getattr(velk, name).__doc__
    for name in ("open", "import_mesh", "copy", "save", "select", "command", "tree_items", "solve", "lines_where",
                 "probe", "sample_line", "integrate", "sweep", "reactions"):
        assert getattr(velk.Model, name).__doc__, name


def test_ctrl_c_stops_a_long_calculation_at_once_and_the_model_goes_on():
    """A long sweep, interrupted as Ctrl-C does (SIGINT's KeyboardInterrupt):
    the interpreter runs on while the calculation works, the calculation
    stops at its next safe point, and the model still calculates after."""
    import signal
    import time

    model = velk.open(os.path.join(EXAMPLES, "duct-acoustic.velk"))
    model.command("計算条件", {"周波数ｽﾃｯﾌﾟ解析を実行": True, "周波数範囲": 20.0, "周波数範囲 2": 1000.0,
                           "周波数間隔": 0.02}, strict=False)

    def interrupt(*_):
        raise KeyboardInterrupt

    previous = signal.signal(signal.SIGALRM, interrupt)
    signal.setitimer(signal.ITIMER_REAL, 0.3)
    started = time.monotonic()
    try:
        with pytest.raises(KeyboardInterrupt):
            model.solve()
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
    assert time.monotonic() - started < 5.0, "the sweep of 49,000 frequencies was not stopped"
    assert not model.calculated
    model.command("計算条件", {"周波数間隔": 10.0}, strict=False)
    model.solve()
    assert model.calculated
