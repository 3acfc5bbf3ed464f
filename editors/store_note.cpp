/*
 * Compares what a user typed with the value kept, chooses a message key for the difference and
 * hands it with its arguments to the main frame. Codes and names are compared as screen text,
 * numbers and tones through CompareNumber and CompareTone, and the offset notes speak without
 * comparing. Nothing here changes a stored value, so these calls belong after the store, when its
 * result is known.
 */
#include "editors/store_note.h"

#include "editors/editor_frames.h"
#include "editors/lang_display.h"
#include "editors/screen_text.h"
#include "image/entry_outcome.h"
#include "image/image_fields.h"
#include "platform/code_page.h"

#include <algorithm>

namespace {

// Without a main frame the note is dropped silently, so callers need no check of their own.
void Note(const char* key, const QStringList& arguments) {
    if (MainFrameCalls* frame = MainFrame()) frame->ShowStatusNote(key, arguments);
}

QString Shown(const std::string& text) { return text.empty() ? LangString("IDS_NONE") : NarrowToScreen(text); }

// Han characters and the marks that go with them, which only the Chinese
// code page holds.
bool HasChineseCharacters(const QString& text) {
    return std::ranges::any_of(text, [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x303F) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
               (u >= 0xFF00 && u <= 0xFFEF);
    });
}

}  // namespace

// The band test comes first, so an entry outside the bands is not blamed on the channel step. The
// result can serve as afterNote of NoteTransmitFollowsReceive.
bool NoteFrequency(const QString& typed, const std::string& stored, bool outsideBands) {
    if (outsideBands) {
        Note("IDS_NOTE_OUTSIDE_BANDS", {typed, Shown(stored)});
    } else if (CompareNumber(ScreenToNarrow(typed), stored, 5) != EntryOutcome::asTyped) {
        Note("IDS_NOTE_CHANNEL_STEP", {typed, Shown(stored)});
    } else {
        return false;
    }
    return true;
}

// Letter case alone is no difference. For "12345678" stored as "12345", the arguments are "12345"
// and the dropped "678".
void NoteCode(const QString& typed, const std::string& stored) {
    const QString kept = NarrowToScreen(stored);
    if (typed.compare(kept, Qt::CaseInsensitive) == 0) return;
    Note("IDS_NOTE_CODE_CUT", {kept, typed.mid(kept.size())});
}

void NoteOffset(const QString& typed, const std::string& stored, const std::string& receive) {
    Note("IDS_NOTE_OFFSET", {Shown(stored), typed.trimmed(), Shown(receive)});
}

void NoteNumber(const QString& typed, const QString& stored, int decimals) {
    if (CompareNumber(ScreenToNarrow(typed), ScreenToNarrow(stored), decimals) != EntryOutcome::asTyped) {
        Note("IDS_NOTE_STORED_AS", {typed, stored});
    }
}

void NoteBandOffset(const QString& typed, const QString& stored) {
    Note(typed.startsWith(u'-') ? "IDS_NOTE_BAND_OFFSET_DOWN" : "IDS_NOTE_BAND_OFFSET_UP", {stored});
}

void NoteTone(const QString& typed, const std::string& stored) {
    switch (CompareTone(ScreenToNarrow(typed), stored)) {
    case EntryOutcome::asTyped: break;
    case EntryOutcome::moved: Note("IDS_NOTE_STORED_AS", {typed, Shown(stored)}); break;
    case EntryOutcome::toneNotStandard: Note("IDS_NOTE_TONE_NOT_STANDARD", {typed}); break;
    case EntryOutcome::toneLimited: Note("IDS_NOTE_TONE_LIMIT", {typed, Shown(stored)}); break;
    case EntryOutcome::noTone: Note("IDS_NOTE_NO_TONE", {typed, Shown(stored)}); break;
    }
}

// The prefix test must precede the code page test: "REPEATER NORTH" kept as "REPEATER N" was only
// shortened, and a shortened Chinese name would otherwise be blamed on the code page.
void NoteName(const QString& typed, const std::string& stored) {
    const QString kept = NarrowToScreen(stored);
    if (kept == typed) return;
    // Cut at the end, or characters the code page lacks replaced: Chinese
    // ones need the Chinese code page, which the user can choose.
    if (typed.startsWith(kept)) {
        Note("IDS_NOTE_NAME_CUT", {kept});
    } else if (HasChineseCharacters(typed) && platform::CodePage::Name() != platform::kChineseCodePage) {
        Note("IDS_NOTE_NAME_CODE_PAGE", {QString::fromStdString(platform::CodePage::Name()), kept});
    } else {
        Note("IDS_NOTE_NAME_REPLACED", {kept});
    }
}

void NoteTransmitFollowsReceive(const QString& transmit, const std::string& receive, bool afterNote) {
    // Fetches the frame itself because Note can only show a note, not add one to another.
    MainFrameCalls* frame = MainFrame();
    if (!frame) return;
    const QStringList arguments{transmit, Shown(receive)};
    if (afterNote) {
        frame->AddStatusNote("IDS_NOTE_TX_FOLLOWS_RX", arguments);
    } else {
        frame->ShowStatusNote("IDS_NOTE_TX_FOLLOWS_RX", arguments);
    }
}

void NoteCorrections(const std::vector<std::string>& fields) {
    QStringList names;
    for (std::size_t i = 0; i < fields.size() && i < kListedFirst; ++i) names.append(QString::fromStdString(fields[i]));
    // The tail counts what the loop left out: two fields more than kListedFirst give one last
    // entry with 2, and exactly kListedFirst give none.
    if (fields.size() > kListedFirst) names.append(LangString("IDS_AND_MORE").arg(fields.size() - kListedFirst));
    Note("IDS_NOTE_CORRECTED", {names.join(QStringLiteral(", "))});
}
