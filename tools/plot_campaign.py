#!/usr/bin/env python3
"""Draws the won battles among the JSON lines of `playtest campaign` as an SVG chart."""

import json
import sys

LEFT, WIDTH, HEIGHT, GAP = 50, 830, 130, 50
CHARTS = [("Seconds to win", "seconds", 200), ("Tries", "attempt", 4), ("Health left", "health", 1)]
KINDS = [("map", "#2a78d6"), ("boss or mini-boss", "#d9402b"), ("meteors", "#8a8f98")]


def place_and_colour(number):
    """A meteor map stands just after the map that it follows."""
    if number >= 1000:
        return (number - 1000) * 5 + 4.5, KINDS[2][1]
    return number, KINDS[number % 5 == 4 or number == 90][1]


def x_of(place):
    return LEFT + (place + 1) / 92 * WIDTH


wins = [battle for battle in map(json.loads, sys.stdin) if battle["result"] == "win" and battle["attempt"]]
bottom = len(CHARTS) * (HEIGHT + GAP)
print(f'<svg xmlns="http://www.w3.org/2000/svg" width="900" height="{bottom + 30}" font-family="sans-serif" font-size="12">')
print('<rect width="100%" height="100%" fill="#fff"/>')
for row, (title, field, most) in enumerate(CHARTS, 1):
    base = row * (HEIGHT + GAP)
    print(f'<text x="{LEFT}" y="{base - HEIGHT - 14}" font-weight="bold">{title}</text>')
    for share in (0, 0.25, 0.5, 0.75, 1):
        y = base - share * HEIGHT
        print(f'<path d="M{LEFT} {y}h{WIDTH}" stroke="#ddd"/><text x="{LEFT - 6}" y="{y + 4}" text-anchor="end">{share * most:g}</text>')
    for battle in wins:
        place, colour = place_and_colour(battle["map"])
        print(f'<circle cx="{x_of(place):.0f}" cy="{base - battle[field] / most * HEIGHT:.0f}" r="2.5" fill="{colour}"/>', end="")
for number in range(0, 91, 10):
    print(f'<text x="{x_of(number):.0f}" y="{bottom + 20}" text-anchor="middle">{"" if number else "map "}{number}</text>')
for column, (name, colour) in enumerate(KINDS):
    print(f'<text x="{480 + column * column * 35 + column * 35}" y="36" fill="{colour}">● {name}</text>')
print("</svg>")
