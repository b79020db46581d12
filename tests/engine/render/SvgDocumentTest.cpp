// SPDX-License-Identifier: MIT
#include "engine/render/SvgDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gf {
namespace {

// Feeds small SVG texts to SvgDocument::Parse and checks what it derives from the outer svg tag. A
// table of tags covers the size, refusal and whether cropping is possible; a second test compares
// the cropped text character by character and parses it again.
TEST(SvgDocument, SizeAndWhetherItCanBeCutComeFromTheOuterElement) {
    struct Case {
        const char* tag;
        std::optional<Vector2> size;  // nullopt: refused
        bool croppable;
    };
    for (const Case& c : {
             // An explicit width and height win over the viewBox; without them its last two
             // numbers give the size. Differing proportions, as in 100 x 100 over 100 x 50, rule
             // out cropping unless preserveAspectRatio is "none".
             Case{R"(<svg width="128" height="64" viewBox="0 0 256 128">)", Vector2{128.f, 64.f}, true},
             Case{R"(<svg viewBox="10,20,300,150">)", Vector2{300.f, 150.f}, true},
             Case{R"(<svg width='40px' height='40px'>)", Vector2{40.f, 40.f}, true},
             Case{R"(<svg width="100" height="100" viewBox="0 0 100 50">)", Vector2{100.f, 100.f}, false},
             Case{R"(<svg width="100" height="100" viewBox="0 0 100 50" preserveAspectRatio="none">)",
                  Vector2{100.f, 100.f}, true},
             Case{R"(<svg width="100%" height="100%" viewBox="0 0 10 10">)", std::nullopt, false},
             Case{R"(<svg width="10mm" height="10mm">)", std::nullopt, false},
             Case{R"(<svg>)", std::nullopt, false},
             Case{R"(<svgx width="10" height="10">)", std::nullopt, false},
         }) {
        const auto document = SvgDocument::Parse(std::string(c.tag) + "<rect/></svg>");
        // Stops the test on a mismatch, so past the next line both optionals hold a value and can
        // be dereferenced.
        ASSERT_EQ(document.has_value(), c.size.has_value()) << c.tag;
        if (!document) continue;
        EXPECT_EQ(document->size(), *c.size) << c.tag;
        EXPECT_EQ(document->croppable(), c.croppable) << c.tag;
    }
}

TEST(SvgDocument, CroppedRewritesOnlyTheOuterSizeAndViewBox) {
    // The inner rect has its own width and height, so a rewrite that reached past the outer tag
    // would show up in the comparison.
    const std::string body = R"(<!-- a note --><rect x="1" width="2" height="3"/></svg>)";
    const auto document = SvgDocument::Parse(
        R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" )"
        R"(viewBox="0 0 400 200" id="pic">)" +
        body);
    ASSERT_TRUE(document);
    // The crop is given in output pixels. The viewBox has 400 / 200 = 2 units per pixel, so 50,
    // 10, 100, 40 becomes 100 20 200 80.
    const std::string cropped = document->Cropped({50.f, 10.f, 100.f, 40.f});
    EXPECT_EQ(cropped, R"(<?xml version="1.0"?><svg width="100" height="40" viewBox="100 20 200 80" )"
                       R"(xmlns="http://www.w3.org/2000/svg" id="pic">)" +
                           body);
    const auto again = SvgDocument::Parse(cropped);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), Vector2(100.f, 40.f));
}

}  // namespace
}  // namespace gf
