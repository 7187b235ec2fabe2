// The amount of a rolled reward: r x (maximum - minimum) + minimum in single precision, cut
// toward zero, with r a draw in [0, 1].
#pragma once

// Clamped to the int range before the cut, so that table bounds far apart (or a NaN draw)
// cannot make an undefined conversion; NaN gives the minimum.
int rollAmount(float r, int minimum, int maximum);
