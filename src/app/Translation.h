#pragma once
// Qt's own Japanese texts for its standard buttons and dialogs ("はい", "いいえ", "キャンセル"),
// and the Japanese locale for what they show (dates in the file dialogs).
// Returns false when the translation is not installed.
bool InstallJapaneseTranslation();
