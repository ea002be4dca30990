#!/usr/bin/env python3
"""An independent calibration of radiocarbon ages on the same curve file,
written in plain Python from the formulas alone, compared with what
`vorella calibrate --format json` gives.

For an age r +- sigma, the probability of calendar year t (a whole number
of years cal BP) is proportional to
    exp(-(r - mu(t))^2 / (2 (sigma^2 + sc(t)^2))) / sqrt(sigma^2 + sc(t)^2)
with mu and sc the curve's age and error interpolated linearly to t. The
highest-density ranges at a level are the fewest years holding that much
probability, joined into runs of consecutive years.

Usage: radiocarbon_independent.py BIN_DIR CURVE_FILE
"""
import json
import math
import statistics
import subprocess
import sys

# The ages to compare: (age, error) in years BP.
AGES = [(2450, 25), (3000, 30), (200, 20), (45000, 1000), (100, 10), (1500, 40), (10000, 50)]
LEVELS = {"ranges_68": 0.6827, "ranges_95": 0.9545}
# Both compute in doubles from the same rows: the same years, and shares
# that differ only in the order of their sums.
YEARS_APART = 0
SHARE_APART = 1e-9


def read_curve(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            cal_bp, age, error = (float(x) for x in line.split(",")[:3])
            rows.append((cal_bp, age, error))
    rows.sort()
    return rows


def interpolated(rows):
    """mu and sc at every whole cal BP year the curve spans, youngest first."""
    first, last = math.ceil(rows[0][0]), math.floor(rows[-1][0])
    mu, sc = [], []
    k = 0
    for t in range(first, last + 1):
        while rows[k + 1][0] < t:
            k += 1
        (t0, a0, e0), (t1, a1, e1) = rows[k], rows[k + 1]
        w = (t - t0) / (t1 - t0)
        mu.append(a0 + w * (a1 - a0))
        sc.append(e0 + w * (e1 - e0))
    return first, mu, sc


def calibrate(curve, age, error):
    first, mu, sc = curve
    logs = []
    for m, s in zip(mu, sc):
        var = error * error + s * s
        logs.append(-((age - m) ** 2) / (2 * var) - 0.5 * math.log(var))
    top = max(logs)
    p = [math.exp(x - top) for x in logs]
    total = sum(p)
    p = [x / total for x in p]
    year_of = lambda i: 1950 - (first + i)  # astronomical year of index i
    result = {}
    order = sorted(range(len(p)), key=lambda i: -p[i])
    for key, level in LEVELS.items():
        # The most probable years until they hold the level; a year as
        # probable as the last one needed is as much in the set as it.
        chosen, held, least = set(), 0.0, 0.0
        for i in order:
            if held >= level and p[i] < least:
                break
            chosen.add(i)
            held += p[i]
            least = p[i]
        ranges = []
        for i in sorted(chosen, reverse=True):  # oldest year first
            y = year_of(i)
            if ranges and ranges[-1]["to"] == y - 1:
                ranges[-1]["to"] = y
                ranges[-1]["probability"] += p[i]
            else:
                ranges.append({"from": y, "to": y, "probability": p[i]})
        result[key] = ranges
        if key == "ranges_95":
            result["touches_young_end"] = 0 in chosen
            result["touches_old_end"] = len(p) - 1 in chosen
    cumulative = 0.0
    for i in range(len(p) - 1, -1, -1):
        cumulative += p[i]
        if cumulative >= 0.5:
            result["median"] = year_of(i)
            break
    result["probability_of"] = lambda year: p[1950 - year - first]
    result["highest"] = max(p)
    return result


def vorella(bin_dir, *arguments):
    out = subprocess.run([bin_dir + "/vorella", "calibrate", *arguments, "--format", "json"],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def era(year):
    return f"{year} CE" if year >= 1 else f"{1 - year} BCE"


def compare(bin_dir, curve):
    failures = []
    for age, error in AGES:
        mine = calibrate(curve, age, error)
        theirs = vorella(bin_dir, str(age), str(error))[0]
        label = f"{age} +- {error} BP"
        print(label)
        if mine["touches_young_end"] or mine["touches_old_end"]:
            # The range runs past an end of the curve: vorella must say so and give none.
            end = "past_younger_end" if mine["touches_young_end"] else "past_older_end"
            print(f"  95.45 % range runs past the curve's end: {theirs['fit']}")
            if theirs["fit"] != end or theirs["ranges_95"]:
                failures.append(f"{label}: fit {theirs['fit']}, expected {end} without ranges")
            continue
        for key in LEVELS:
            a, b = mine[key], theirs[key]
            for r in a:
                print(f"  {key[-2:]}  {era(r['from']):>9} to {era(r['to']):>9}  {100 * r['probability']:5.1f} %")
            if len(a) != len(b):
                failures.append(f"{label} {key}: {len(a)} ranges here, {len(b)} from vorella")
                continue
            for x, y in zip(a, b):
                if (abs(x["from"] - y["from"]) > YEARS_APART or abs(x["to"] - y["to"]) > YEARS_APART
                        or abs(x["probability"] - y["probability"]) > SHARE_APART):
                    failures.append(f"{label} {key}: {x} here, {y} from vorella")
        if abs(mine["median"] - theirs["median"]) > YEARS_APART:
            failures.append(f"{label} median: {mine['median']} here, {theirs['median']} from vorella")
        # Two years can be equally the most probable: vorella's mode must be one of them.
        if mine["probability_of"](theirs["mode"]) < mine["highest"] * (1 - 1e-9):
            failures.append(f"{label} mode: {theirs['mode']} from vorella is not the most probable year here")
        print(f"  median {era(mine['median'])}, mode (vorella) {era(theirs['mode'])}")

    # The test of agreement: T and the 5 % point of chi-squared, whose
    # points for one and two degrees of freedom are known in closed form.
    ages = [(2450, 25), (2600, 30)]
    weights = [1 / e ** 2 for _, e in ages]
    mean = sum(w * a for w, (a, _) in zip(weights, ages)) / sum(weights)
    t = sum((a - mean) ** 2 / e ** 2 for a, e in ages)
    limit_1 = statistics.NormalDist().inv_cdf(0.975) ** 2
    limit_2 = -2 * math.log(0.05)
    two = vorella(bin_dir, "2450", "25", "2600", "30", "--combine")
    three = vorella(bin_dir, "2450", "25", "2470", "30", "2440", "25", "--combine")
    print(f"combination of two: T {t:.3f}, 5 % point {limit_1:.3f}, agree {t <= limit_1}")
    for name, got, expected in [("mean", two[0]["mean"], mean), ("t", two[0]["t"], t),
                                ("chi2_limit", two[0]["chi2_limit"], limit_1),
                                ("chi2_limit of three", three[0]["chi2_limit"], limit_2)]:
        if abs(got - expected) > 1e-6 * max(1, abs(expected)):
            failures.append(f"combination {name}: {got} from vorella, {expected} here")
    if two[0]["agree"] != (t <= limit_1) or len(two) != 2 or not three[0]["agree"] or len(three) != 1:
        failures.append("combination: agreement or the number of calibrations differs")
    return failures


def main():
    bin_dir, curve_path = sys.argv[1], sys.argv[2]
    failures = compare(bin_dir, interpolated(read_curve(curve_path)))
    for failure in failures:
        print("FAILED:", failure)
    print("the calibrations agree" if not failures else f"{len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
