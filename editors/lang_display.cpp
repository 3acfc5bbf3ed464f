/*
 * Converts language file bytes to Qt text and settles which locale dates and Qt's own texts
 * follow. MomentText and UseQtTranslations both take theirs from LanguageLocale, so they agree
 * after a language switch.
 */
#include "editors/lang_display.h"

#include "core/app_config.h"
#include "core/lang_text.h"
#include "platform/code_page.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

QString LangText(std::string_view narrow) { return QString::fromStdString(LangTextUtf8(narrow)); }

QString LangString(const char* key) { return LangText(GetLangString(key)); }

QString LangItem(const char* section, int number) { return LangText(GetLangItemText(section, number)); }

QLocale LanguageLocale() {
    const QString name = LangString("IDS_PRINT_LOCALE");
    if (name.isEmpty()) return {};
    const QLocale language(name);
    // Only the language is compared, not the country: with "en_US" in the file, an en_GB user
    // keeps en_GB, while a German user gets en_US.
    return QLocale().language() == language.language() ? QLocale() : language;
}

void UseQtTranslations() {
    // Holds the one installed translator; it is removed before loading, so a failed load leaves
    // Qt's English rather than the previous language.
    static QTranslator* translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    auto loaded = std::make_unique<QTranslator>();
    if (!loaded->load(LanguageLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return;
    }
    // installTranslator takes no ownership, so the static pointer keeps the object until the next
    // call deletes it.
    translator = loaded.release();
    QCoreApplication::installTranslator(translator);
}

QString MomentText(const QDateTime& moment) {
    const QLocale locale = LanguageLocale();
    QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    // Minutes are "mm" in every locale's short time; months are "M".
    if (!format.contains(QStringLiteral("ss"))) format.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    return locale.toString(moment, format);
}

std::string CutLangText(std::string_view narrow, std::size_t maxBytes) {
    return platform::CodePage::Cut(narrow, maxBytes,
                                   AppConfig::langFile.IsUtf8() ? "UTF-8" : platform::CodePage::Name());
}
