#include "platform/render/shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace cb {
namespace {

struct ShapeCase {
  const char* name;
  const char* description;
  int w, h;
  /// What the middle and the top left corner show.
  Rgba middle = {255, 0, 0, 255};
  std::uint8_t cornerAlpha = 0;
  /// The row from the top where the outline is looked for, in the middle of the picture (a
  /// sharp tip is narrower than a pixel at first).
  int outlineRow = 1;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class ShapeDrawing : public ::testing::TestWithParam<ShapeCase> {};

Shape Parsed(const char* description) {
  std::string error;
  auto shape = Shape::Parse(description, &error);
  EXPECT_TRUE(shape) << error;
  return shape.value_or(Shape{});
}

// The body, the outline and the outside each land where they belong, at sizes whose rows have
// a solid middle, only edges, or a single middle pixel, and the picture is mirrored left to
// right as the shape is.
TEST_P(ShapeDrawing, FillsTheBodyOutlinesTheEdgeAndLeavesTheOutsideClear) {
  const ShapeCase& c = GetParam();
  const Shape shape = Parsed(c.description);
  const Bitmap image = shape.Rasterize(c.w, c.h, static_cast<float>(c.w) / shape.width);
  ASSERT_EQ(image.Width(), c.w);
  if (c.w >= 20) {
    EXPECT_EQ(image.Pixel(c.w / 2, c.h / 2), c.middle);
    EXPECT_EQ(image.Pixel(0, 0).a, c.cornerAlpha);
    EXPECT_EQ(image.Pixel(c.w / 2, c.outlineRow), (Rgba{0, 0, 255, 255}));  // the outline
  }
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const Rgba left = image.Pixel(x, y), right = image.Pixel(c.w - 1 - x, y);
      ASSERT_LE(std::abs(left.a - right.a), 1) << x << "," << y;
      ASSERT_LE(std::abs(left.r - right.r), 1) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeDrawing,
    ::testing::Values(
        ShapeCase{"RoundedBox", "roundrect;w=200;h=100;r=30;fill=#ff0000;outline=#0000ff;ow=6", 200,
                  100},
        ShapeCase{"OddWidthBox", "roundrect;w=41;h=30;r=8;fill=#ff0000;outline=#0000ff;ow=4", 41,
                  30},
        ShapeCase{"Circle", "circle;d=120;fill=#ff0000;outline=#0000ff;ow=8", 121, 121},
        ShapeCase{"FlatEllipse", "ellipse;w=300;h=40;fill=#ff0000;outline=#0000ff;ow=4", 300, 40},
        ShapeCase{"TinyCircle", "circle;d=3;fill=#ff0000;outline=#0000ff;ow=2", 3, 3},
        ShapeCase{"OutlineOnlyBox", "rect;w=50;h=50;fill=none;outline=#0000ff;ow=3", 50, 50,
                  Rgba{0, 0, 0, 0}, 255},
        // Polygons are worked out only near their edges: between the spikes of a star, in its
        // body and round its tips each pixel must still be what its distance says.
        ShapeCase{"Hexagon", "polygon;n=6;w=90;fill=#ff0000;outline=#0000ff;ow=5", 90, 90},
        ShapeCase{"ManyPointedStar",
                  "polygon;w=230;h=230;n=14;inner=0.76;fill=#ff0000;outline=#0000ff;ow=9", 248, 248,
                  Rgba{255, 0, 0, 255}, 0, 12},
        ShapeCase{"OutlineOnlyTriangle", "polygon;n=3;w=60;fill=none;outline=#0000ff;ow=6", 61, 61,
                  Rgba{0, 0, 0, 0}},
        ShapeCase{"TinyStar", "polygon;n=5;inner=0.4;w=5;fill=#ff0000;outline=#0000ff;ow=1", 5, 5}),
    [](const ::testing::TestParamInfo<ShapeCase>& shapeCase) {
      return std::string(shapeCase.param.name);
    });

}  // namespace
}  // namespace cb
