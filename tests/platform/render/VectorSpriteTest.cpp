/*
 * Checks sprites described in JSON all the way from text to pixels, mostly by comparing single
 * pixels with values worked out by hand. Sprite wraps shapes in a fixed frame, MustParse turns the
 * text into a sprite or records a failure, and Probe maps sprite units to a pixel, so these
 * helpers have to agree on size, scale and pivot. Broken documents go to Parse directly, with a
 * LogCapture created first so that the logged error can be read back. The last two tests go
 * through Load and real files on disk.
 */
#include "platform/log/Log.h"
#include "platform/render/VectorSprite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A 2 x 2 sprite at 10 pixels per unit, pivot in the middle: pixel centres sit at odd
// multiples of 0.05, so an edge drawn through such a point cuts that pixel in half.
std::string Sprite(const std::string& shapes) {
    // No pivot is given, so the frame relies on the default being the middle. The shapes are
    // pasted in verbatim, which means a caller passing several must put the commas between them.
    return R"({"size": [2, 2], "pixelsPerUnit": 10, "shapes": [)" + shapes + "]}";
}

// Gives the caller a sprite even when the text is bad: the failure is recorded with the first
// logged line, and a fallback is parsed in its place so that the test can run on. The fallback is
// dereferenced without a check, so its text has to stay valid.
VectorSprite MustParse(const std::string& text) {
    LogCapture log;
    std::optional<VectorSprite> sprite = VectorSprite::Parse(text, "test.json");
    if (!sprite) {
        ADD_FAILURE() << "did not parse: " << (log.lines().empty() ? "" : log.lines()[0].text);
        return *VectorSprite::Parse(Sprite(R"({"type": "circle", "radius": 1, "cut": true})"),
                                    "fallback.json");
    }
    return *sprite;
}

// The pixel containing a point given in sprite units of a Sprite(...) sprite.
Rgba8 Probe(const VectorSprite& sprite, float x, float y) {
    // Columns count from the left edge at x = -1, rows from the top edge at y = 1, because image
    // rows run downwards. For (0.05, 0.05) that is floor(10.5) = 10 and floor(9.5) = 9. To land on
    // the image, x must be in [-1, 1) and y in (-1, 1].
    int px = static_cast<int>(std::floor((x + 1) * 10));
    int py = static_cast<int>(std::floor((1 - y) * 10));
    return sprite.image().At(px, py);
}

struct Point {
    float x, y;
};

// One shape with a probe for full colour, one for nothing and one for partial coverage. The shape
// text has no braces, since the test closes the object after appending the fill.
struct ShapeCase {
    const char* name;
    const char* shape;  // fill is added by the test
    Point inside;
    Point outside;
    Point edge;  // on the outline, at a pixel centre
};

// Must stay equal to the "#3366CC" the test appends. The three channels differ, so a swapped
// channel order would show, and six hex digits have to mean an opaque colour.
const Rgba8 kFill{0x33, 0x66, 0xCC, 0xFF};

}  // namespace

TEST(VectorSprite, ProbePixelsOfEveryShapeType) {
    // Shapes are placed around the pixel centre (0.05, 0.05) and sized so that the outline meets
    // another pixel centre. The circle of radius 0.4 ends at x = 0.45, the capsule's top is at
    // 0.05 + 0.2 = 0.25, and the upright box, 0.2 wide, ends at 0.05 + 0.1 = 0.15. The two polygon
    // rows list one triangle in opposite directions, so the fill must not depend on winding. The
    // star's outside probe is 0.5 from the centre, within its outer radius of 0.6 but between two
    // tips.
    const ShapeCase cases[] = {
        {"circle",
         R"("type": "circle", "center": [0.05, 0.05], "radius": 0.4)",
         {0.05f, 0.05f},
         {0.85f, 0.85f},
         {0.45f, 0.05f}},
        // The outside probe is the middle of the hole.
        {"ring",
         R"("type": "ring", "center": [0.05, 0.05], "radius": 0.6, "innerRadius": 0.3)",
         {0.55f, 0.05f},
         {0.05f, 0.05f},
         {0.35f, 0.05f}},
        {"capsule",
         R"("type": "capsule", "from": [-0.45, 0.05], "to": [0.45, 0.05], "radius": 0.2)",
         {0.05f, 0.05f},
         {0.05f, 0.65f},
         {0.05f, 0.25f}},
        // The outside probe is the corner the radius rounds off.
        {"roundedBox",
         R"("type": "roundedBox", "center": [0.05, 0.05], "size": [1.0, 0.8], "cornerRadius": 0.3)",
         {0.05f, 0.05f},
         {0.55f, 0.45f},
         {0.55f, 0.05f}},
        // Turned upright: the outside probe would be inside the unrotated box.
        {"rotated roundedBox",
         R"("type": "roundedBox", "center": [0.05, 0.05], "size": [1.2, 0.2], "rotation": 90)",
         {0.05f, 0.45f},
         {0.45f, 0.05f},
         {0.15f, 0.05f}},
        {"polygon counter-clockwise",
         R"("type": "polygon", "points": [[-0.55, -0.45], [0.65, -0.45], [0.05, 0.75]])",
         {0.05f, 0.05f},
         {0.75f, 0.55f},
         {0.05f, -0.45f}},
        {"polygon clockwise",
         R"("type": "polygon", "points": [[0.05, 0.75], [0.65, -0.45], [-0.55, -0.45]])",
         {0.05f, 0.05f},
         {0.75f, 0.55f},
         {0.05f, -0.45f}},
        // Outside: between two tips, where a circle of the same radius would be filled.
        {"star",
         R"("type": "star", "center": [0.05, 0.05], "count": 5, "radius": 0.6,)"
         R"( "innerRadius": 0.25)",
         {0.05f, 0.05f},
         {-0.25f, 0.45f},
         {0.05f, 0.65f}},
        // Outside: one pixel past the end, which a round cap would cover.
        {"line with butt caps",
         R"("type": "line", "points": [[-0.45, 0.05], [0.45, 0.05]], "width": 0.4, "cap": "butt")",
         {0.05f, 0.05f},
         {0.55f, 0.05f},
         {0.45f, 0.05f}},
        // Edge: the top of the round join.
        {"line with a round join",
         R"("type": "line", "points": [[-0.45, -0.45], [0.05, 0.05], [0.55, -0.45]], "width": 0.2)",
         {0.05f, 0.05f},
         {0.05f, -0.45f},
         {0.05f, 0.15f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        VectorSprite sprite =
            MustParse(Sprite(std::string("{") + c.shape + R"(, "fill": "#3366CC"})"));
        // Asserted, not just expected: Probe's arithmetic holds only for a 20 x 20 image, and with
        // another size the checks below would look at the wrong pixels.
        ASSERT_EQ(sprite.image().width(), 20);
        ASSERT_EQ(sprite.image().height(), 20);

        EXPECT_EQ(Probe(sprite, c.inside.x, c.inside.y), kFill);
        EXPECT_EQ(Probe(sprite, c.outside.x, c.outside.y).a, 0);
        Rgba8 edge = Probe(sprite, c.edge.x, c.edge.y);
        // Only bounds are checked, because the covered share differs between shapes: a straight
        // side through the pixel centre halves the pixel, while a star's tip at that point covers
        // less.
        EXPECT_GT(edge.a, 0);
        EXPECT_LT(edge.a, 255);
        // Straight alpha: a partly covered pixel keeps the full fill colour.
        EXPECT_EQ(edge.r, kFill.r);
        EXPECT_EQ(edge.g, kFill.g);
        EXPECT_EQ(edge.b, kFill.b);
    }
}

// Adds up the alpha of the whole image, counting an opaque pixel as 1, and compares the sum with
// the exact area of the shape. Errors that a single probe would miss, such as an edge slightly too
// far out all the way round, build up in the sum.
TEST(VectorSprite, CoverageAddsUpToTheShapeArea) {
    // Pixel centres off by half a pixel, or a ramp not centred on the edge, would bias the sum.
    struct AreaCase {
        const char* shape;
        double area;  // in sprite units squared
    };
    // The uneven centre, the tilt of 27 degrees and the slanted sides make the edges cross pixels
    // at many different offsets, so that partial coverage is tested over a wide range and not just
    // at one half.
    const AreaCase cases[] = {
        {R"({"type": "circle", "center": [0.013, -0.021], "radius": 0.63, "fill": "#FFFFFF"})",
         std::numbers::pi * 0.63 * 0.63},
        {R"({"type": "roundedBox", "size": [1.1, 0.5], "rotation": 27, "fill": "#FFFFFF"})",
         1.1 * 0.5},
        {R"({"type": "polygon", "points": [[-0.7, -0.6], [0.8, -0.3], [0.1, 0.77]],)"
         R"( "fill": "#FFFFFF"})",
         0.9075},  // by the shoelace formula
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.shape);
        VectorSprite sprite = MustParse(Sprite(c.shape));
        double alpha = 0;
        const Image& image = sprite.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) alpha += image.At(x, y).a / 255.0;
        // One square unit is 10 * 10 pixels. The box of 1.1 * 0.5 = 0.55 should therefore add up
        // to 55 pixels, and may be off by 0.55.
        double expectedPixels = c.area * 10 * 10;
        EXPECT_NEAR(alpha, expectedPixels, expectedPixels * 0.01);
    }
}

// Array order is paint order. The same two shapes are drawn both ways round, and the centre pixel,
// which both cover, must take the colour of the later one. The last probe, at x = 0.35, is past
// the box's half width of 0.2 but within the circle's radius of 0.5.
TEST(VectorSprite, LaterShapesCoverEarlierOnes) {
    const char* red = R"({"type": "circle", "radius": 0.5, "fill": "#FF0000"})";
    const char* blue = R"({"type": "roundedBox", "size": [0.4, 0.4], "fill": "#0000FF"})";
    VectorSprite blueOnTop = MustParse(Sprite(std::string(red) + "," + blue));
    VectorSprite redOnTop = MustParse(Sprite(std::string(blue) + "," + red));

    EXPECT_EQ(Probe(blueOnTop, 0.05f, 0.05f), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(Probe(redOnTop, 0.05f, 0.05f), (Rgba8{255, 0, 0, 255}));
    // Where only the circle reaches, both show red.
    EXPECT_EQ(Probe(blueOnTop, 0.35f, 0.05f), (Rgba8{255, 0, 0, 255}));
}

TEST(VectorSprite, TranslucentFillsCompositeAndStayStraightAlpha) {
    VectorSprite alone =
        MustParse(Sprite(R"({"type": "circle", "radius": 0.5, "fill": "#FF000080"})"));
    // The last two hex digits are alpha, 0x80 = 128. Red must stay 255 over an empty image; a
    // colour stored multiplied by its alpha would read 128 here.
    EXPECT_EQ(Probe(alone, 0.05f, 0.05f), (Rgba8{255, 0, 0, 128}));

    VectorSprite over =
        MustParse(Sprite(R"({"type": "circle", "radius": 0.5, "fill": "#000000"},)"
                         R"({"type": "circle", "radius": 0.5, "fill": "#FFFFFF80"})"));
    // White at 128/255 over opaque black gives 255 * 128/255 = 128, and the result is opaque
    // because the black below already was. The tolerance of 1 allows for rounding.
    Rgba8 mixed = Probe(over, 0.05f, 0.05f);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_EQ(mixed.r, mixed.b);
}

TEST(VectorSprite, OutlineIsARimInsideTheEdge) {
    // The outline takes the outer 0.2 of the radius 0.6, that is distances from 0.4 to 0.6. The
    // pixel probed at x = 0.45 spans 0.4 to 0.5 and lies wholly in that rim, so its exact colour
    // can be expected. A rim laid outside the edge would reach 0.8 and colour the probe at 0.75.
    VectorSprite sprite = MustParse(
        Sprite(R"({"type": "circle", "radius": 0.6, "fill": "#FFFFFF", "outline": "#FF0000",)"
               R"( "outlineWidth": 0.2})"));
    EXPECT_EQ(Probe(sprite, 0.05f, 0.05f), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(Probe(sprite, 0.45f, 0.05f), (Rgba8{255, 0, 0, 255}));  // 0.45 from the centre
    EXPECT_EQ(Probe(sprite, 0.75f, 0.05f).a, 0);  // the rim does not grow the shape

    // With no fill the outline is the only paint, which is enough for the shape to be accepted,
    // and the middle must stay clear.
    VectorSprite outlineOnly = MustParse(
        Sprite(R"({"type": "circle", "radius": 0.6, "outline": "#FF0000", "outlineWidth": 0.2})"));
    EXPECT_EQ(Probe(outlineOnly, 0.45f, 0.05f), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(Probe(outlineOnly, 0.05f, 0.05f).a, 0);
}

TEST(VectorSprite, CutShapesEraseWhatIsUnderThem) {
    // The cut circle has to come second, as it erases what has been painted before it. It leaves a
    // band of white between 0.3 and 0.8 from the centre, where the probe at x = 0.55 falls.
    VectorSprite sprite = MustParse(Sprite(R"({"type": "circle", "radius": 0.8, "fill": "#FFFFFF"},
                                              {"type": "circle", "radius": 0.3, "cut": true})"));
    EXPECT_EQ(Probe(sprite, 0.05f, 0.05f).a, 0);
    EXPECT_EQ(Probe(sprite, 0.55f, 0.05f), (Rgba8{255, 255, 255, 255}));
    // This point is sqrt(0.0625 + 0.0225), about 0.29, from the centre, so the hole's edge at 0.3
    // runs through the pixel and erases only part of it.
    Rgba8 rim = Probe(sprite, 0.25f, 0.15f);  // on the edge of the hole
    EXPECT_GT(rim.a, 0);
    EXPECT_LT(rim.a, 255);
}

TEST(VectorSprite, GradientRunsBottomToTopOverTheShapeAndBandsAreHard) {
    VectorSprite ramp = MustParse(Sprite(
        R"({"type": "roundedBox", "size": [2, 2], "gradient": [[0, "#000000"], [1, "#FFFFFF"]]})"));
    // The gradient position is the height within the shape. In a box from -1 to 1, y = -0.95 is at
    // 0.05 / 2 = 0.025, which gives 6.4 of 255, and y = 0.95 is at 0.975, which gives 248.6; the
    // limits lie just beyond these values.
    EXPECT_LT(Probe(ramp, 0.05f, -0.95f).r, 10);
    EXPECT_GT(Probe(ramp, 0.05f, 0.95f).r, 245);
    EXPECT_NEAR(Probe(ramp, 0.05f, 0.05f).r, 134, 1);  // 0.05 above the middle: 0.525 * 255

    // A band in the top 0.3 of a box that spans [-0.5, 0.5]: its lower edge is at y = 0.2.
    VectorSprite band = MustParse(Sprite(R"({"type": "roundedBox", "size": [1, 1],
        "gradient": [[0, "#2E3440"], [0.7, "#2E3440"], [0.7, "#4C566A"], [1, "#4C566A"]]})"));
    // Two stops share the position 0.7, which must make a step and not a blend. The probes are at
    // 0.75 and 0.65 of the height, in the pixels directly above and below the step, and both have
    // to show an unmixed colour.
    EXPECT_EQ(Probe(band, 0.05f, 0.25f), (Rgba8{0x4C, 0x56, 0x6A, 255}));
    EXPECT_EQ(Probe(band, 0.05f, 0.15f), (Rgba8{0x2E, 0x34, 0x40, 255}));
}

TEST(VectorSprite, FeatherFadesTheEdgeInward) {
    VectorSprite sprite = MustParse(
        Sprite(R"({"type": "circle", "radius": 0.8, "feather": 0.6, "fill": "#FFFFFF"})"));
    std::vector<int> alphas;
    // Takes nine neighbouring pixels going right, from x = 0.05 to 0.85. The first is well inside
    // the circle and the last is past its radius of 0.8.
    for (float x = 0.05f; x < 0.9f; x += 0.1f) alphas.push_back(Probe(sprite, x, 0.05f).a);
    EXPECT_EQ(alphas.front(), 255);
    EXPECT_EQ(alphas.back(), 0);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
    // A feather of 0.6 inside a radius of 0.8 fades between 0.2 and 0.8, which takes in the six
    // samples from 0.25 to 0.75. Asking for four leaves room for values that reach 0 or 255 early,
    // and does not tie the test to one fade curve.
    int partial = 0;
    for (int a : alphas) partial += a > 0 && a < 255;
    EXPECT_GE(partial, 4);  // far wider than the one pixel of a plain edge
}

TEST(VectorSprite, TransparentPixelsBesideTheArtworkCarryItsColour) {
    VectorSprite sprite =
        MustParse(Sprite(R"({"type": "circle", "radius": 0.5, "fill": "#FFFFFF"})"));
    // This pixel starts at x = 0.6, a whole pixel past the circle's edge, yet must be white with
    // alpha 0. When a sprite with straight alpha is scaled with filtering, neighbouring pixels are
    // blended, and black in the clear ones would show as a dark fringe.
    Rgba8 justOutside = Probe(sprite, 0.65f, 0.05f);
    EXPECT_EQ(justOutside, (Rgba8{255, 255, 255, 0}));
}

TEST(VectorSprite, PivotSizeAndResolution) {
    VectorSprite sprite = MustParse(R"({"size": [1, 0.5], "pixelsPerUnit": 20, "pivot": [0, 0],
        "border": [0.1, 0.2, 0.1, 0.2],
        "shapes": [{"type": "circle", "radius": 0.2, "fill": "#FFFFFF"}]})");
    // At 20 pixels per unit, 1 x 0.5 units make 20 x 10 pixels.
    EXPECT_EQ(sprite.image().width(), 20);
    EXPECT_EQ(sprite.image().height(), 10);
    // The origin is the pivot, here the bottom-left corner.
    EXPECT_EQ(sprite.image().At(0, 9).a, 255);
    // The opposite corner is about one unit from the pivot, far outside the radius of 0.2.
    EXPECT_EQ(sprite.image().At(19, 0).a, 0);
    EXPECT_FLOAT_EQ(sprite.border().bottom, 0.2f);
    EXPECT_FLOAT_EQ(sprite.border().right, 0.1f);

    // The argument is the width in pixels, and the height follows from the sprite's proportions:
    // 64 * 0.5 = 32. Row 31 is therefore the bottom one, where the circle around the pivot must
    // show again.
    Image larger = sprite.Rasterise(64);
    EXPECT_EQ(larger.width(), 64);
    EXPECT_EQ(larger.height(), 32);
    EXPECT_EQ(larger.At(0, 31).a, 255);
}

// A 1 x 1 sprite holding the given shapes.
std::string InUnitSprite(const std::string& shapes) {
    // Leaves out pixelsPerUnit, so the default applies.
    return R"({"size": [1, 1], "shapes": [)" + shapes + "]}";
}

// Parse must refuse these texts with a single error that begins with the source name and leads to
// the faulty field, as in "shapes / [0] / radius", with indexes counted from 0. Text quoted from
// the file is kept short and printable: the key of 300 letters is cut to 200 and "...", and an
// escape character appears as \x1B, so it cannot act as a terminal control sequence when the log
// is displayed.
TEST(VectorSprite, BrokenFilesNameTheFileAndTheField) {
    struct BrokenCase {
        std::string text;
        // Looked for anywhere in the message, so the wording around it is free to change.
        std::string fragment;
    };
    // A shape with nothing wrong, for rows whose mistake lies elsewhere. Placed in front of a bad
    // shape, it shows that the reported index moves on to [1].
    const std::string circle = R"({"type": "circle", "radius": 0.5, "fill": "#FFFFFF"})";
    // Some rows hold two problems and so pin the order of the checks: a bad size is reported
    // before the empty shapes array, and a misspelt key before the field it leaves missing. The
    // size row with 100 x 100 units would need 12800 x 12800 pixels at the default 128 per unit.
    // Among the numbers, 1e400 overflows a double while reading, whereas 1e39 fits a double but
    // exceeds the largest float, about 3.4e38, and gets a different message.
    const BrokenCase cases[] = {
        {R"({"size": [1, 1], "shapes": [)", "not valid JSON"},
        {R"([1, 2])", "expected an object"},
        {R"({"shapes": [)" + circle + "]}", "broken.json: missing \"size\""},
        {R"({"size": [1], "shapes": []})", "size: expected [x, y]"},
        {R"({"size": [0, 1], "shapes": []})", "size / [0]: must be greater than 0"},
        {R"({"size": [100, 100], "shapes": []})", "size: at 128 pixels per unit"},
        {R"({"size": [1, 1], "shapes": []})", "shapes: expected a non-empty array"},
        {R"({"size": [1, 1], "sahpes": []})", "unknown field \"sahpes\""},
        {R"({"size": [1, 1], "border": [0.6, 0, 0.6, 0], "shapes": [)" + circle + "]}",
         "border: the borders are larger"},
        {InUnitSprite(R"({"type": "blob", "fill": "#FFFFFF"})"),
         "shapes / [0] / type: unknown value \"blob\" (expected circle, ring"},
        {InUnitSprite(R"({"radius": 1, "fill": "#FFFFFF"})"), "shapes / [0]: missing \"type\""},
        {InUnitSprite(circle + R"(, {"type": "circle", "fill": "#FFFFFF"})"),
         "shapes / [1]: missing \"radius\""},
        // Reported as misspelt, not as the missing radius it causes.
        {InUnitSprite(R"({"type": "circle", "radus": 0.5, "fill": "#FFFFFF"})"),
         "shapes / [0]: unknown field \"radus\""},
        {InUnitSprite(R"({"type": "circle", "radius": "big", "fill": "#FFFFFF"})"),
         "shapes / [0] / radius: expected a number"},
        {InUnitSprite(R"({"type": "circle", "radius": -1, "fill": "#FFFFFF"})"),
         "shapes / [0] / radius: must be greater than 0"},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5, "fill": "#12345"})"),
         "shapes / [0] / fill: \"#12345\" is not a colour"},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5})"), "shapes / [0]: paints nothing"},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5, "outline": "#FFFFFF"})"),
         "shapes / [0] / outlineWidth: must be greater than 0"},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5, "cut": true, "fill": "#FFFFFF"})"),
         "shapes / [0]: a cut shape erases"},
        {InUnitSprite(R"({"type": "polygon", "points": [[0, 0], [1, 0]], "fill": "#FFFFFF"})"),
         "shapes / [0] / points: needs at least 3 points, has 2"},
        {InUnitSprite(R"({"type": "polygon", "points": [[0, 0], [1, 0], [1]],)"
                      R"( "fill": "#FFFFFF"})"),
         "shapes / [0] / points / [2]: expected [x, y]"},
        {InUnitSprite(R"({"type": "ring", "radius": 0.3, "innerRadius": 0.4, "fill": "#FFFFFF"})"),
         "shapes / [0] / innerRadius"},
        {InUnitSprite(R"({"type": "roundedBox", "size": [0.4, 0.2], "cornerRadius": 0.2,)"
                      R"( "fill": "#FFFFFF"})"),
         "shapes / [0] / cornerRadius: must be between 0 and half the smaller side"},
        {InUnitSprite(R"({"type": "star", "count": 2.5, "radius": 0.3, "innerRadius": 0.1,)"
                      R"( "fill": "#FFFFFF"})"),
         "shapes / [0] / count"},
        {InUnitSprite(R"({"type": "line", "points": [[0, 0], [1, 0]], "width": 0.1,)"
                      R"( "cap": "square", "fill": "#FFFFFF"})"),
         "shapes / [0] / cap: unknown value \"square\""},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5, "fill": "#FFFFFF",)"
                      R"( "gradient": [[0, "#000000"], [1, "#FFFFFF"]]})"),
         "shapes / [0] / gradient: give either fill or gradient"},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5,)"
                      R"( "gradient": [[0.5, "#000000"], [0.2, "#FFFFFF"]]})"),
         "shapes / [0] / gradient / [1] / [0]: positions must not go down"},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5,)"
                      R"( "gradient": [[0, "#000000"], [1, "white"]]})"),
         "shapes / [0] / gradient / [1] / [1]: \"white\" is not a colour"},
        // Numbers beyond double range, beyond float range, and sizes that are not sizes.
        {InUnitSprite(R"({"type": "circle", "radius": 1e400, "fill": "#FFFFFF"})"),
         "shapes / [0] / radius: number overflow parsing '1e400'"},
        {InUnitSprite(R"({"type": "circle", "radius": 1e39, "fill": "#FFFFFF"})"),
         "shapes / [0] / radius: must be finite"},
        {InUnitSprite(R"({"type": "circle", "radius": "Infinity", "fill": "#FFFFFF"})"),
         "shapes / [0] / radius: must be finite"},
        {InUnitSprite(R"({"type": "star", "count": 5, "radius": 0.3, "innerRadius": 0.1,)"
                      R"( "rotation": "-Infinity", "fill": "#FFFFFF"})"),
         "shapes / [0] / rotation: must be finite"},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5, "fill": 7})"),
         "shapes / [0] / fill: expected a colour"},
        {InUnitSprite(R"({"type": 9, "radius": 0.5, "fill": "#FFFFFF"})"),
         "shapes / [0] / type: unknown value 9"},
        // A key or value from the file is quoted short and printable.
        {InUnitSprite(R"({"type": "circle", "radius": 0.5, "fill": "#FFFFFF", ")" +
                      std::string(300, 'k') + "\\u0001\": 1}"),
         "shapes / [0]: unknown field \"" + std::string(200, 'k') + "...\""},
        {InUnitSprite(R"({"type": "circle", "radius": 0.5, "fill": "\u001b[31m"})"),
         "shapes / [0] / fill: \"\\x1B[31m\" is not a colour"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so that the count below starts from zero.
        LogCapture log;
        // The name is only a label for messages; the text comes from the first argument.
        EXPECT_FALSE(VectorSprite::Parse(c.text, "sprites/broken.json"));
        // Exactly one line: the first problem ends the parse, with no follow-on errors. Asserted
        // because that line is read next.
        ASSERT_EQ(log.lines().size(), 1u);
        const LogLine& line = log.lines()[0];
        EXPECT_EQ(line.level, LogLevel::error);
        // rfind with position 0 can match only at the very start, which makes this a "starts with"
        // check.
        EXPECT_EQ(line.text.rfind("sprites/broken.json: ", 0), 0u) << line.text;
        EXPECT_NE(line.text.find(c.fragment), std::string::npos) << line.text;
    }
}

TEST(VectorSprite, LoadNamesTheFileOnDisk) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    fs::path folder =
        fs::temp_directory_path() / ("stickfall-vector-sprite-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string broken = (folder / "broken.json").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(broken)
        << R"({"size": [1, 1], "shapes": [{"type": "circle", "fill": "#FFFFFF"}]})";
    std::string missing = (folder / "missing.json").string();
    std::string good = (folder / "good.json").string();
    std::ofstream(good) << Sprite(R"({"type": "circle", "radius": 0.5, "fill": "#FFFFFF"})");

    {
        // A capture of its own for each failing load, so a message from one cannot satisfy the
        // check of the other.
        LogCapture log;
        EXPECT_FALSE(VectorSprite::Load(broken));
        EXPECT_TRUE(log.Contains(broken + ": shapes / [0]: missing \"radius\""));
    }
    {
        LogCapture log;
        EXPECT_FALSE(VectorSprite::Load(missing));
        EXPECT_TRUE(log.Contains(missing + ": cannot open"));
    }
    std::optional<VectorSprite> loaded = VectorSprite::Load(good);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->sourceName(), good);
    EXPECT_EQ(loaded->image().width(), 20);
    fs::remove_all(folder);
}

TEST(VectorSprite, EveryGameSpriteLoadsAndDrawsSomething) {
    fs::path folder = fs::path(STICKFALL_TEST_ASSETS) / "sprites";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        LogCapture log;
        std::optional<VectorSprite> sprite = VectorSprite::Load(entry.path().string());
        // Stops at the first sprite that fails to load, as the code below dereferences it. The
        // logged reason goes into the failure text.
        ASSERT_TRUE(sprite) << (log.lines().empty() ? "" : log.lines()[0].text);
        // A sprite that loads but logs something on the way fails too.
        EXPECT_TRUE(log.lines().empty());
        const Image& image = sprite->image();
        ASSERT_FALSE(image.empty());
        // Counts the pixels that are at least about half opaque. More than a twentieth of the
        // image must be, which for 20 x 20 pixels means more than 20, so a sprite that parses but
        // paints next to nothing is caught.
        int visible = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) visible += image.At(x, y).a >= 128;
        EXPECT_GT(visible, image.width() * image.height() / 20);
    }
    // The loop would pass without checking anything if the folder held no sprites, so a minimum
    // number is required.
    EXPECT_GE(files, 20);
}
