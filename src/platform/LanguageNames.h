#pragma once
#include <QString>

// The system's display name of a language identifier (as Windows names them, which the
// dictionaries menu and the status bar show); empty when the identifier is unknown.
QString LanguageDisplayName(int identifier);
