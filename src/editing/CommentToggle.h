#pragma once
// The comment toggle of the Edit menu (コメント/コメント解除, F2) as a pure rule on the
// selected text.

#include <QString>

// The selected text with TeX comment signs put at, or taken from, the start of each of its lines.
// The selection is replaced by the result.  Lines are split at CR LF, LF or CR and every line
// break is kept as it is.
// - An empty selection is returned unchanged.
// - A selection that begins with "%" is uncommented: the leading "%" of every line that starts
//   with "%" is removed; other lines stay exactly as they are.
// - Any other selection is commented: "%" goes before every line that ends in a line break
//   (empty ones included) and before a non-empty last part without one; nothing is added after
//   a final line break.
// The first line decides for all lines.
QString ToggleComment(const QString &selected);
