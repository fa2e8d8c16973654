#pragma once

#include <vector>

namespace forms {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const Bounds&) const = default;
};

// The window edges a control keeps its distance to. Each control has one or both
// of left and right, and one of top and bottom.
struct Anchors {
  bool left = true;
  bool top = true;
  bool right = false;
  bool bottom = false;
};

// Where an anchored control goes when its window's client area is `parent`.
// `reference` and `reference_parent` are the control and the client area as they
// stood when the control was last placed or sized explicitly; `own` is the size
// the control has now (its natural size where it sizes itself). A control keeps
// its distances to the edges it is anchored to; anchored left and right it
// stretches, anchored to the right or the bottom only it moves.
Bounds anchored_bounds(const Bounds& reference, Size reference_parent, Anchors anchors, Size parent,
                       Size own);

// Top-left corner of a window of `size` centred on `area`; halves are dropped
// toward zero, so a window larger than the area sticks out on both sides.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};
Point centred(const Bounds& area, Size size);

// Places a window of `size` centred over `owner`. On several monitors, a place on
// another monitor than the owner's is shifted onto the owner's monitor and kept
// inside it: right edge, then left, then bottom, then top.
Point centred_over(const Bounds& owner, Size size, const std::vector<Bounds>& monitors,
                   int owner_monitor);

}  // namespace forms
