// Every plane snippet of the Asy menu, filled in with the examples its prompts offer and put
// after the plane template, makes a PDF with the real asy.  The 3D snippets need a display
// for asy's renderer: tests/e2e/asymptote_snippets_e2e_test.cpp runs them under Xvfb.

#include "asymptote_examples.h"

#include <gtest/gtest.h>

namespace {

TEST(AsymptoteSnippets, EveryPlaneItemCompilesOnItsTemplate) {
  // Plane figures need no display: without one, nothing can fall back to a window.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  const QList<AsymptoteExample> examples = AsymptoteExamples(false);
  EXPECT_GT(examples.size(), 18);
  ExpectExamplesCompile(examples, environment);
}

} // namespace
