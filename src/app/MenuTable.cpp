/*
 * Builds the main window's menu and tool-bar tables as flat lists of rows. MainMenuRows walks the
 * base rows in order and, after each top-level row whose name has an insertion list, splices that
 * list's rows in. This places the text, math, Greek and Asymptote menus' items right after their
 * headings. Both tables are function-local statics, built on the first call and returned by
 * reference afterwards, so callers see the same unchanging lists.
 */
#include "MenuTable.h"

#include "authoring/AsymptoteItems.h"
#include "authoring/InsertionItem.h"

namespace {
// The window's own rows; the insertion menus' items follow their top-level entries.
QList<MenuRow> BaseRows() {
  // Each row gives a depth (0 for a top-level menu, 1 for its entries, 2 and 3 under a row flagged
  // mfSubmenu), a name, a label, optional flags and an optional trailing number. Rows with null
  // name and label fall between groups. No row holds a parent link, so nesting follows only from
  // order and depth: moving a row moves it under whichever shallower row precedes it.
  // TexTextMenu1, TeXMathMenu1, TeXGreekMenu1 and AsymptoteMenu have no entries here, because
  // theirs are spliced in from the insertion lists.
  return {
      {0, "FileMenu", "ファイル(&F)"},
      {1, "NewFileMenu", "新規作成(&N)"},
      {1, "FileOpen", "開く(&O)"},
      {1, "CloseFileMenu", "閉じる(&C)", mfDisabled},
      {1, nullptr, nullptr},
      {1, "FileSave", "上書き保存(&S)", mfDisabled},
      {1, "FileSaveAs", "名前を付けて保存(&A)", mfDisabled},
      {1, nullptr, nullptr},
      {1, "EncodeMenu", "エンコードの種類(&E)", mfSubmenu},
      {2, "ShiftJISMenu", "日本語(Shift-JIS)", mfRadio, 0},
      {2, "EUCMenu", "日本語(EUC)", mfRadio, 1},
      {2, "JISMenu", "日本語(JIS)", mfRadio, 2},
      {2, "UTF16Menu", "Unicode(UTF-16)", mfRadio, 3},
      {2, "UTF16BEMenu", "Unicode(UTF-16BE)", mfRadio, 4},
      {2, "UTF8Menu", "Unicode(UTF-8)", mfRadio, 5},
      {2, "UTF8BOMMenu", "Unicode(UTF-8BOM)", mfRadio, 6},
      {2, "UTF7Menu", "Unicode(UTF-7)", mfRadio, 9},
      {2, "OtherEncMenu", "その他", mfSubmenu, 10},
      {3, "Chinagb2312Menu", "簡体字中国語(GB2312)", 0, 11},
      {3, "ChinaBig5Menu", "繁体字中国語 (Big5)", 0, 12},
      {3, "KoreanMenu", "韓国語", 0, 13},
      {3, "ArabicMenu", "アラビア語", 0, 14},
      {3, "CyrillicMenu", "キリル言語", 0, 15},
      {3, "GreekMenu", "ギリシャ語", 0, 16},
      {3, "HebrewMenu", "ヘブライ語", 0, 17},
      {3, "ThaiMenu", "タイ語", 0, 18},
      {3, "TurkishMenu", "トルコ語", 0, 19},
      {3, "VietnameseMenu", "ベトナム語", 0, 20},
      {3, "WestEuropeanMenu", "西ヨーロッパ言語", 0, 21},
      {1, nullptr, nullptr},
      {1, "DVIBuild", "DVI作成・表示(&B)"},
      {1, "DVIOpen", "DVIファイルを開く(&D)", mfHidden},
      {1, "AymBuild", "Asymptote実行(&G)"},
      {1, nullptr, nullptr},
      {1, "FileExit", "終了(&X)"},
      {1, "QuitAllMenu", "全終了(&Q)"},
      {1, nullptr, nullptr},
      {1, "ClearFileHistoryMenu", "ファイル履歴の削除(&R)", mfHidden},
      {1, nullptr, nullptr},

      {0, "TypeSetMenu", "タイプセット(&B)", mfCommand},

      {0, "EditMenu", "編集(&E)"},
      {1, "Undo", "元に戻す(&U)", mfEditsText},
      {1, "Redo", "やり直し(&R)", mfEditsText},
      {1, nullptr, nullptr},
      {1, "CutEdit", "切り取り", mfEditsText},
      {1, "CopyEdit", "コピー"},
      {1, "PasteEdit", "貼り付け", mfEditsText},
      {1, "DeleteEdit", "削除(&D)", mfEditsText},
      {1, nullptr, nullptr},
      {1, "InsertModeOn", "挿入モード(&I)", mfCheckable | mfChecked | mfEditsText},
      {1, "SelectAllMenu", "すべて選択(&A)"},
      {1, nullptr, nullptr},
      {1, "ReConvertMenu", "再変換(&H)", mfEditsText},
      {1, "Comment1", "コメント/コメント解除(&O)", mfEditsText},

      {0, "SearchMenu", "検索(&S)"},
      {1, "FindMenu", "検索(&F)"},
      {1, "ReplaceMenu", "置換(&R)", mfEditsText},
      {1, "FindNextMenu", "次の候補(&N)", mfDisabled},
      {1, "findPrevMenu", "前の候補(&P)", mfDisabled},
      {1, nullptr, nullptr},
      {1, "JumpMenu", "指定行ジャンプ(&J)"},
      {1, "GoTopMenu", "ファイルの先頭(&T)"},
      {1, "GoBottomMenu", "ファイルの最後(&B)"},
      {1, "FindErrorMenu", "エラーの検索(&E)"},
      {1, "FindBracketMenu", "対応する括弧"},
      {1, nullptr, nullptr},
      {1, "GoogleSearch", "Googleで検索(&G)"},

      {0, "OptionMenu1", "オプション(&O)"},
      {1, "TeXEnvSet", "TeX環境設定(&T)"},
      {1, "EditEnvSet", "エディタ設定(&E)"},
      {1, nullptr, nullptr},
      {1, "UserMenuDef", "ユーザメニューの定義(&D)"},
      {1, "ToolDef", "ツールの設定(&O)"},
      {1, nullptr, nullptr},
      {1, "SetProjectFile", "プロジェクト名の指定(&P)", mfCheckable},
      {1, "DisplayControl", "表示(&V)", mfSubmenu},
      {2, "HilightMenu", "ハイライト(&H)", mfCheckable},
      {2, "DisplayStatusBar", "ステータスバー(&S)", mfCheckable | mfChecked},
      {2, "DisplayDocStr", "文書構造(&D)", mfCheckable},

      {0, "UserMenu", "ユーザー(&U)", mfEditsText},
      {0, "ToolMenu", "ツール(&A)", mfEditsText},

      {0, "WindowMenu1", "ウィンドウ(&W)"},
      {1, "WindowSplitHorizontal", "上下に分割(&S)", mfCheckable},
      {1, "WindowSplitVertical", "左右に分割(&L)", mfCheckable},
      {1, "WindowVerticalMenu", "縦に並べて表示(&V)"},
      {1, "WindowHorizontalMenu", "横に並べて表示(&H)"},
      {1, "WindowTileMenu", "重ねて表示(&T)"},
      {1, "WindowMinimizeMenu", "すべて最小化(&M)"},

      {0, "TexTextMenu1", "テキスト(&T)", mfEditsText},

      {0, "TeXMathMenu1", "数式(&M)", mfEditsText},

      {0, "TeXGreekMenu1", "ギリシャ(&G)", mfEditsText},
      {0, "AsymptoteMenu", "Asy(&V)"},

      {0, "HelpMenu1", "ヘルプ(&H)"},
      {1, "UseHelp1", "Quorlixヘルプ(&U)"},
      {1, "LaTeXHelp", "LaTeX入門(&L)"},
      {1, "AsymptoteHelp", "Asymptote入門(&V)"},
      {1, nullptr, nullptr},
      {1, "HelpAbout1", "バージョン情報(&A)"},
  };
}

const QList<InsertionItem> *InsertionItemsBelow(const char *name) {
  // A null name becomes an empty string, which equals none of the four names below, so a null name
  // yields nullptr instead of being dereferenced.
  const QLatin1String entry(name ? name : "");
  // The comparison is exact and case-sensitive, so these names must match the top-level names in
  // BaseRows character for character. Otherwise that menu silently gets no insertion items.
  if (entry == QLatin1String("TexTextMenu1"))
    return &TextMenuItems();
  if (entry == QLatin1String("TeXMathMenu1"))
    return &MathMenuItems();
  if (entry == QLatin1String("TeXGreekMenu1"))
    return &GreekMenuItems();
  if (entry == QLatin1String("AsymptoteMenu"))
    return &AsymptoteMenuItems();
  // Any other name, including every top-level menu whose entries are listed in BaseRows itself,
  // has no insertion list.
  return nullptr;
}
} // namespace

const QList<MenuRow> &MainMenuRows() {
  // An immediately invoked lambda initialises the static, so the splice runs once, on the first
  // call. C++ guarantees that initialisation happens once even if several threads make that first
  // call together.
  static const QList<MenuRow> rows = [] {
    QList<MenuRow> all;
    // Base rows keep their order; each is appended before any items spliced after it.
    for (const MenuRow &row : BaseRows()) {
      all << row;
      // Only top-level rows are looked up, so a deeper row sharing one of the four names would get
      // nothing spliced. For example, after TeXMathMenu1 every row of MathMenuItems() is appended
      // in its own order, and only then the next base row, TeXGreekMenu1.
      if (row.level == 0)
        if (const QList<InsertionItem> *items = InsertionItemsBelow(row.name))
          for (const InsertionItem &item : *items)
            all << item.row;
    }
    return all;
  }();
  return rows;
}

const QList<ToolButtonRow> &ToolButtonRows() {
  // Each row gives a button name, a label, an entry name, short button text and a number. The
  // entry name matches a menu row's name in some rows, as FileSave does for FileSaveButton, and
  // repeats the button name in others, as for LabelAllButton. Rows that are all null and 0 divide
  // the list into groups.
  static const QList<ToolButtonRow> rows = {
      {"NewFileButton", "新規作成", "NewFileMenu", "新", 0x3a7bd5},
      {"FileOpenButton", "開く", "FileOpen", "開", 0xd59a3a},
      {"FileSaveButton", "上書き保存", "FileSave", "保", 0x2e8b57},
      {"CutButton", "切り取り", "CutEdit", "✂", 0x666666},
      {nullptr, nullptr, nullptr, nullptr, 0},
      {"UndoButton", "元に戻す", "Undo", "↶", 0x666666},
      {"CopyButton", "コピー", "CopyEdit", "写", 0x666666},
      {"PasteButton", "貼り付け", "PasteEdit", "貼", 0x666666},
      {nullptr, nullptr, nullptr, nullptr, 0},
      {"ClipboardButton", "クリップボードにユーザーメニューを設定", "ClipboardButton", "U", 0x8a5cc2},
      {nullptr, nullptr, nullptr, nullptr, 0},
      {"FindButton", "検索", "FindMenu", "検", 0x1e6fb8},
      {"FindNextButton", "次の候補", "FindNextMenu", "↓", 0x1e6fb8},
      {"FindPrevButton", "前の候補", "findPrevMenu", "↑", 0x1e6fb8},
      {nullptr, nullptr, nullptr, nullptr, 0},
      {"FindErrorButton", "エラー検索", "FindErrorMenu", "!", 0xc0392b},
      {"DisplayLogButton", "ログファイルの表示／非表示", "DisplayLogButton", "L", 0x7f8c8d},
      {nullptr, nullptr, nullptr, nullptr, 0},
      {"LabelAllButton", "すべてのラベル", "LabelAllButton", "ラ", 0x16a085},
      {"CitationButton", "文献参照", "CitationButton", "文", 0x16a085},
      {"SpellCheckButton", "スペルチェック", "SpellCheckButton", "S", 0x16a085},
      {nullptr, nullptr, nullptr, nullptr, 0},
      {"OpenPdfButton", "pdf表示", "OpenPdfButton", "PDF", 0xb03a2e},
      {"DVIBuildButton", "DVI作成・表示", "DVIBuild", "DVI", 0x6c3483},
      {"AsymptoteButton", "Asymptote実行", "AymBuild", "Asy", 0x1f618d},
      {"PDFBuildButton", "pdf作成・表示", "TypeSetMenu", "TeX", 0xb03a2e},
  };
  // The list is a static built once, so the returned reference stays valid for the program's life.
  return rows;
}
