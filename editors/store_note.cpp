#include "editors/store_note.h"

#include "editors/editor_frames.h"
#include "editors/lang_display.h"
#include "editors/screen_text.h"
#include "image/entry_outcome.h"
#include "image/image_fields.h"

namespace {

void Note(const char* key, const QStringList& arguments) {
    if (MainFrameCalls* frame = MainFrame()) frame->ShowStatusNote(key, arguments);
}

QString Shown(const std::string& text) { return text.empty() ? LangString("IDS_NONE") : NarrowToScreen(text); }

}  // namespace

void NoteFrequency(const QString& typed, const std::string& stored, bool outsideBands) {
    if (outsideBands) {
        Note("IDS_NOTE_OUTSIDE_BANDS", {typed, Shown(stored)});
    } else if (CompareNumber(ScreenToNarrow(typed), stored, 5) != EntryOutcome::asTyped) {
        Note("IDS_NOTE_CHANNEL_STEP", {typed, Shown(stored)});
    }
}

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

void NoteTone(const QString& typed, const std::string& stored) {
    switch (CompareTone(ScreenToNarrow(typed), stored)) {
    case EntryOutcome::asTyped: break;
    case EntryOutcome::moved: Note("IDS_NOTE_STORED_AS", {typed, Shown(stored)}); break;
    case EntryOutcome::toneNotStandard: Note("IDS_NOTE_TONE_NOT_STANDARD", {typed}); break;
    case EntryOutcome::toneLimited: Note("IDS_NOTE_TONE_LIMIT", {typed, Shown(stored)}); break;
    case EntryOutcome::noTone: Note("IDS_NOTE_NO_TONE", {typed, Shown(stored)}); break;
    }
}

void NoteName(const QString& typed, const std::string& stored) {
    const QString kept = NarrowToScreen(stored);
    if (kept == typed) return;
    // Cut at the end, or characters the code page lacks replaced.
    Note(typed.startsWith(kept) ? "IDS_NOTE_NAME_CUT" : "IDS_NOTE_NAME_REPLACED", {kept});
}

void NoteTransmitFollowsReceive(const QString& transmit, const std::string& receive) {
    Note("IDS_NOTE_TX_FOLLOWS_RX", {transmit, Shown(receive)});
}

void NoteCorrections(const std::vector<std::string>& fields) {
    QStringList names;
    for (std::size_t i = 0; i < fields.size() && i < kListedFirst; ++i) names.append(QString::fromStdString(fields[i]));
    if (fields.size() > kListedFirst) names.append(LangString("IDS_AND_MORE").arg(fields.size() - kListedFirst));
    Note("IDS_NOTE_CORRECTED", {names.join(QStringLiteral(", "))});
}
