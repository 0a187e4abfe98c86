#!/usr/bin/env python3
"""Draws the gold over game time of an autoplay run as a small SVG, from the run's state dump.

    build/cannery --headless --autoplay --seconds 3600 --save-dir /tmp/s --dump /tmp/d.json
    docs/plot_gold.py /tmp/d.json docs/gold-curve.svg

The dump's `autoplay.goldCurve` holds [game seconds, gold] every 10 s, `autoplay.unlocks` the
pads opened with their times and stages, `autoplay.stages` when each stage began and
`autoplay.end` when the last one was through. Each unlock is marked on the curve (the village's
grey, the bay's blue), the trip to the next stage and the end by solid lines.
"""
import json
import sys


def main(dump_path, out_path):
    with open(dump_path) as f:
        dump = json.load(f)
    bot = dump.get("autoplay")
    if not isinstance(bot, dict) or not bot.get("goldCurve"):
        sys.exit(f"{dump_path}: no autoplay gold curve (was the run made with --autoplay?)")
    curve = [(float(t), float(g)) for t, g in bot["goldCurve"]]
    unlocks = [(float(u["t"]), str(u["key"]), int(u.get("stage", 1))) for u in bot.get("unlocks", [])]
    trips = [(float(s["t"]), int(s["level"])) for s in bot.get("stages", [])[1:]]
    end = bot.get("end")
    w, h, left, bottom, top, right = 720, 300, 56, 36, 16, 16
    t_max = max(t for t, _ in curve) or 1.0
    g_max = max(max(g for _, g in curve), 1.0)
    x = lambda t: left + (w - left - right) * t / t_max
    y = lambda g: h - bottom - (h - top - bottom) * g / g_max
    points = " ".join(f"{x(t):.1f},{y(g):.1f}" for t, g in curve)
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="sans-serif" font-size="11">',
        f'<rect width="{w}" height="{h}" fill="white"/>',
        f'<line x1="{left}" y1="{h - bottom}" x2="{w - right}" y2="{h - bottom}" stroke="black"/>',
        f'<line x1="{left}" y1="{top}" x2="{left}" y2="{h - bottom}" stroke="black"/>',
        f'<text x="{w / 2}" y="{h - 6}" text-anchor="middle">game minutes (0 to {t_max / 60:.0f})</text>',
        f'<text x="8" y="{top + 10}">gold</text>',
        f'<text x="{left - 4}" y="{y(g_max) + 4}" text-anchor="end">{g_max:.0f}</text>',
        f'<text x="{left - 4}" y="{h - bottom + 4}" text-anchor="end">0</text>',
    ]
    for minute in range(0, int(t_max / 60) + 1, 5):
        parts.append(f'<text x="{x(minute * 60):.1f}" y="{h - bottom + 14}" text-anchor="middle">{minute}</text>')
    for t, key, stage in unlocks:
        colour = "#bbb" if stage <= 1 else "#9bd"
        parts.append(f'<line x1="{x(t):.1f}" y1="{top}" x2="{x(t):.1f}" y2="{h - bottom}" stroke="{colour}" stroke-dasharray="3,3"/>')
        parts.append(f'<text x="{x(t) + 2:.1f}" y="{top + 10}" fill="#777" font-size="9" transform="rotate(90 {x(t) + 2:.1f} {top + 10})">{key}</text>')
    for t, level in trips:
        parts.append(f'<line x1="{x(t):.1f}" y1="{top}" x2="{x(t):.1f}" y2="{h - bottom}" stroke="#36a" stroke-width="1.5"/>')
        parts.append(f'<text x="{x(t) - 3:.1f}" y="{h - bottom - 6}" fill="#36a" text-anchor="end">stage {level} from here</text>')
    if isinstance(end, (int, float)):
        parts.append(f'<line x1="{x(end):.1f}" y1="{top}" x2="{x(end):.1f}" y2="{h - bottom}" stroke="#383" stroke-width="1.5"/>')
        parts.append(f'<text x="{x(end) - 3:.1f}" y="{h - bottom - 6}" fill="#383" text-anchor="end">the end</text>')
    parts.append(f'<polyline fill="none" stroke="#c80" stroke-width="2" points="{points}"/>')
    parts.append("</svg>")
    with open(out_path, "w") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: plot_gold.py DUMP.json OUT.svg")
    main(sys.argv[1], sys.argv[2])
