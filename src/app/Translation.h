#pragma once
// Qt's own Japanese texts for its standard buttons and dialogs ("はい", "いいえ", "キャンセル").
// Returns false when the translation is not installed.
bool InstallJapaneseTranslation();
