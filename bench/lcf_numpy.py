#!/usr/bin/env python3
"""Baseline of the LCF benchmark: the same box means and the same least-squares
system as the LCF run, in numpy. Prints the mean seconds of the timed part
(box means, solve, clipping, ratios and the filled maps) over the repeats."""
import sys
import time

import numpy as np


def stack_of(n_imgs, size, n_refs):
    e = 8950.0 + 200.0 * np.arange(n_imgs) / (n_imgs - 1)
    t = (e - 9000.0) / 100.0
    refs = np.array([np.clip(t, 0, 1), np.clip(t * t, 0, 1),
                     np.clip(np.sqrt(np.maximum(t, 0)), 0, 1)][:n_refs])
    y, x = np.mgrid[0:size, 0:size]
    fr = [(x % 97) / 97.0, (y % 89) / 89.0, ((x + y) % 83) / 83.0][:n_refs]
    stack = np.empty((n_imgs, size, size))
    for j in range(n_imgs):
        stack[j] = 0.3 + 1e-4 * e[j]
        for i in range(n_refs):
            stack[j] += 2.0 * fr[i] * refs[i, j]
    return e, refs, stack


def run(e, refs, stack, box):
    n_imgs, size, _ = stack.shape
    n_refs = refs.shape[0]
    # A box of 4 around step s covers s-1 .. s+2, clipped at the border.
    starts = np.maximum(np.arange(0, size, box) - (box // 2 - 1 if box % 2 == 0 else box // 2), 0)
    last = min(starts[-1] + box, size)
    counts = np.diff(np.append(starts, last)).astype(float)
    part = stack[:, :last, :last]
    sums = np.add.reduceat(np.add.reduceat(part, starts, axis=1), starts, axis=2)
    means = sums / (counts[None, :, None] * counts[None, None, :])
    a = np.column_stack([np.ones(n_imgs), e, refs.T])
    normal = a.T @ a
    rhs = a.T @ means.reshape(n_imgs, -1)
    c = np.linalg.solve(normal, rhs)
    d_mut = np.maximum(c[2:], 0)
    ratio = d_mut / d_mut.sum(axis=0)
    reps = counts.astype(int)
    maps = []
    for m in list(ratio) + list(d_mut):
        full = np.zeros((size, size))
        valid = np.zeros((size, size), dtype=bool)
        grid = m.reshape(len(starts), len(starts))
        block = np.repeat(np.repeat(grid, reps, axis=0), reps, axis=1)
        full[:last, :last] = block
        valid[:last, :last] = np.isfinite(block)
        maps.append((full, valid))
    return maps


def main():
    n_imgs, size, n_refs, box, repeats = (int(v) for v in sys.argv[1:6])
    e, refs, stack = stack_of(n_imgs, size, n_refs)
    run(e, refs, stack, box)
    times = []
    for _ in range(repeats):
        t0 = time.perf_counter()
        run(e, refs, stack, box)
        times.append(time.perf_counter() - t0)
    print(sum(times) / len(times))


if __name__ == "__main__":
    main()
