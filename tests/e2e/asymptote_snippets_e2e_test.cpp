// Every 3D snippet of the Asy menu, filled in with the examples its prompts offer and put after
// the 3D template, makes a PDF with the real asy.  asy renders space figures through OpenGL:
// with no display it says "failed to open display" and ends well without writing the PDF, so
// these run on a private X display.

#include "../authoring/asymptote_examples.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

namespace {

TEST(AsymptoteSnippets, EverySpaceItemCompilesOnItsTemplate) {
  XvfbSession x;
  ASSERT_TRUE(x.ok());
  const QList<AsymptoteExample> examples = AsymptoteExamples(true);
  EXPECT_GT(examples.size(), 17);
  ExpectExamplesCompile(examples, x.environment());
}

} // namespace
