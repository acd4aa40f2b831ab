"""A fin-length study in heat: a straight aluminium fin, held at 100 °C at
its root and cooled by air of 25 °C on both faces, for five lengths. The tip
temperature is compared with the classic fin solution with an insulated tip,
T(L) = Ta + (Tb - Ta) / cosh(m·L), m = sqrt(2·h / (k·t)).

    PYTHONPATH=build/python python3 examples/python/fin_length_study.py
"""
import math

import numpy as np

import velk

K, H, THICKNESS = 200.0, 50.0, 0.002  # W/(m·K), W/(m²·K), m
T_ROOT, T_AIR = 100.0, 25.0


def fin(length, cells=60, layers=2):
    xs, ys = np.meshgrid(np.linspace(0, length, cells + 1), np.linspace(0, THICKNESS, layers + 1))
    nodes = np.column_stack([xs.ravel(), ys.ravel()])
    triangles = []
    for j in range(layers):
        for i in range(cells):
            a = j * (cells + 1) + i
            triangles += [[a, a + 1, a + cells + 2], [a, a + cells + 2, a + cells + 1]]
    model = velk.Model("heat", nodes, np.array(triangles))
    model.select(lines=model.lines_where(lambda x0, y0, x1, y1: (x0 == 0) & (x1 == 0)))
    model.command("ﾓﾃﾞﾙ作成/境界条件/温度/決定", {"value": T_ROOT})
    model.select(lines=model.lines_where(lambda x0, y0, x1, y1: (y0 == y1)))  # both faces; the tip stays insulated
    model.command("ﾓﾃﾞﾙ作成/境界条件/外気温度/決定", {"外気温度": T_AIR, "熱伝達係数": H})
    model.select(elements=np.ones(len(triangles), dtype=bool))
    model.command("ﾓﾃﾞﾙ作成/材料特性/決定", {"材料名": "aluminium", "熱伝導率": K})
    return model


def main():
    m = math.sqrt(2 * H / (K * THICKNESS))
    print(f"{'length (m)':>10} {'tip, VELK (°C)':>15} {'tip, fin law (°C)':>18} {'difference':>11}")
    rows = []
    for length in (0.02, 0.04, 0.06, 0.08, 0.10):
        model = fin(length)
        model.solve()
        tip = model.node_fields["temperature"][model.nodes[:, 0] == length].mean()
        law = T_AIR + (T_ROOT - T_AIR) / math.cosh(m * length)
        rows.append((length, tip, law))
        print(f"{length:10.2f} {tip:15.3f} {law:18.3f} {100 * (tip - law) / (law - T_AIR):10.2f}%")
    return rows


if __name__ == "__main__":
    main()
