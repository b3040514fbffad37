#!/usr/bin/env python3
"""Prints the progress table of Tests/VozururApp/ChapterProgress.h: what a player
has at the door of each chapter's boss, normal and nightmare, played from a new
game through each chapter's six stages once (every monster, breakable and chest
taken, no stage replayed) and the bosses before it, figured from the shipped
tables the way the game's code uses them:

- a monster gives its experience (monster.csv column 4, per chapter and spawn
  type) and one drop row; a breakable gives one drop row, except the one that
  holds the stage's star; the row is drop.csv's for one of the stage's two map
  ids (map.csv columns 3 and 4), drawn evenly;
- a chest gives 1 to 3 things drawn by chest.csv's weights;
- a thing is worth its things.csv value in gold (kinds 101-113), a fifth of
  the current level's experience to the next (106), a relive coin (114); heal
  (100) is used on the spot;
- a level's experience to the next and the healer's price are exp.csv's;
- at a boss's door the player pays the healer once, then spends the gold in the
  shop (shop.csv prices), upgrading the cheapest next item of any of the five
  slots while the gold lasts;
- a beaten boss gives its experience (bossN.csv row 0 column 4) and the drop
  row of its stage's first map id.

The points of each map (monster spawn types, breakables, chests) are counted
from Content/map. Drawn 400 times; printed is the run nearest the medians of
level and gold over all chapters, so its figures belong together.

With --stages it prints, from the same run, what the player has on reaching
each ordinary stage instead (chapter, stage, then the figures of a row).
"""
import csv
import os
import random
import re
import statistics
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content")
RUNS = 400


def table(path):
    with open(os.path.join(ROOT, path)) as f:
        return list(csv.reader(f))[2:]  # after the names and the cell types


def map_points(stem):
    """Monster spawn types, breakable and chest counts of a map's spawn points."""
    text = open(os.path.join(ROOT, "map", stem + ".tmap.xml")).read()
    types = [int(t) for t in re.findall(r'class="Vozurur.Repawn"[^>]*>\s*<U32 name="Type">(\d+)<', text)]
    return [t for t in types if 1 <= t <= 4], types.count(8), types.count(7)


LEVELS = [(int(r[1]), int(r[6])) for r in table("data/exp.csv")]  # (to next, heal price)
THINGS = {}
for r in table("data/things.csv"):
    THINGS.setdefault(int(r[5]), int(r[6]))  # the first thing of a kind drops
DROPS = {int(r[0]): [(int(r[1]), int(r[2])), (int(r[3]), int(r[4])), (int(r[5]), int(r[6]))]
         for r in table("data/drop.csv")}
CHEST = [(int(r[1]), int(r[2])) for r in table("data/chest.csv")]
PRICES = {int(r[0]): int(r[5]) for r in table("data/shop.csv")}
GOLD_KINDS = set(range(101, 105)) | set(range(107, 114))


def play(nightmare, rng):
    folder = "data-nm/" if nightmare else "data/"
    monster_exp = {(int(r[7]), int(r[6])): int(r[4]) for r in table(folder + "monster.csv")}
    stages = table(folder + "map.csv")
    boss_exp = [int(table(folder + "boss%d.csv" % (c + 1))[0][4]) for c in range(7)]
    hero = {"level": 0, "exp": 0, "gold": 0, "coins": 5}
    gear = [1, 100, 200, 300, 400]  # weapon 1 at the start; x00 is an empty slot

    def add_exp(amount):
        hero["exp"] += amount
        while hero["level"] < len(LEVELS) - 1 and hero["exp"] >= LEVELS[hero["level"]][0]:
            hero["exp"] -= LEVELS[hero["level"]][0]
            hero["level"] += 1

    def take(kind):
        if kind in GOLD_KINDS:
            hero["gold"] += THINGS[kind]
        elif kind == 106:
            add_exp(LEVELS[hero["level"]][0] // 5)
        elif kind == 114:
            hero["coins"] += 1

    def drop(map_ids):
        for kind, count in DROPS[rng.choice(map_ids)]:
            for _ in range(count):
                take(kind)

    at_boss = []
    at_stage = []
    for chapter in range(7):
        for stage in range(6):
            at_stage.append((chapter, stage, hero["level"], hero["exp"], hero["gold"], hero["coins"], list(gear)))
            row = stages[chapter * 7 + stage]
            ids = [int(row[3]), int(row[4])]
            monsters, breakables, chests = map_points(row[2][len("map/"):-len(".tmap")])
            for spawn_type in monsters:
                add_exp(monster_exp[(chapter, spawn_type)])
                drop(ids)
            for _ in range(breakables - 1):
                drop(ids)
            weights = [w for _, w in CHEST]
            for _ in range(chests):
                picks = [rng.choices(range(len(CHEST)), weights=weights)[0] for _ in range(3)]
                for i in range(rng.randint(2, 4) - 1):
                    take(CHEST[picks[i]][0])
        hero["gold"] -= min(hero["gold"], LEVELS[hero["level"]][1])
        while True:
            upgrades = [(PRICES[gear[s] + 1], s) for s in range(5)
                        if gear[s] + 1 in PRICES and PRICES[gear[s] + 1] <= hero["gold"]]
            if not upgrades:
                break
            price, slot = min(upgrades)
            gear[slot] += 1
            hero["gold"] -= price
        at_boss.append((hero["level"], hero["exp"], hero["gold"], hero["coins"], list(gear)))
        boss_row = stages[chapter * 7 + 6]
        add_exp(boss_exp[chapter])
        drop([int(boss_row[3])])
    return at_boss, at_stage


def slots(gear):
    return [gear[0]] + [g if g % 100 else 0 for g in gear[1:]]


def main():
    per_stage = "--stages" in sys.argv[1:]
    for nightmare in (False, True):
        played = [play(nightmare, random.Random(seed)) for seed in range(RUNS)]
        runs = [at_boss for at_boss, _ in played]
        spread = []
        for c in range(7):
            levels = [r[c][0] for r in runs]
            golds = [r[c][2] for r in runs]
            spread.append((statistics.median(levels), statistics.pstdev(levels) or 1,
                           statistics.median(golds), statistics.pstdev(golds) or 1))

        def distance(run):
            return sum(abs(run[c][0] - m) / sd + abs(run[c][2] - g) / gd for c, (m, sd, g, gd) in enumerate(spread))

        typical = min(range(RUNS), key=lambda i: distance(runs[i]))
        normal = "false" if nightmare else "true"
        if per_stage:
            for c, k, level, exp, gold, coins, gear in played[typical][1]:
                print("    {%d, %d, %-5s, %2d, %5d, %4d, %2d, %2d, %3d, %3d, %3d, %3d}," %
                      ((c, k, normal, level, exp, gold, coins) + tuple(slots(gear))))
            continue
        for c, (level, exp, gold, coins, gear) in enumerate(runs[typical]):
            print("    {%d, %-5s, %2d, %5d, %4d, %2d, %2d, %3d, %3d, %3d, %3d}," %
                  ((c, normal, level, exp, gold, coins) + tuple(slots(gear))))


if __name__ == "__main__":
    main()
