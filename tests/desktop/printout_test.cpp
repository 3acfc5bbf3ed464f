// The printout: exported as a PDF from the program and from the command
// line, its text read back with pdftotext. Every channel in use appears once
// with its name and frequency, no empty channel does, the settings appear
// with their labels, and the Chinese printout is in Chinese.

#include "editors/printout.h"
#include "desktop_fixture.h"
#include "editors/current_document.h"
#include "image/channel_records.h"
#include "tests/support/document_bytes.h"
#include "tests/support/run_program.h"

#include <QLabel>
#include <QLocale>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>

namespace {

// A crafted image: three channels in use, one of them beyond an empty gap.
Image CraftedImage() {
    // Only the channels are set below; the settings and DTMF values the tests look for, such as
    // 20202, come with the new document.
    CTorviaDoc doc;
    doc.OnNewDocument();
    // `n` counts from 0 while the printout counts from 1, so index 40 is printed as channel 41 and
    // indexes 2 to 39 form the gap.
    const struct {
        int n;
        const char* rx;
        const char* name;
    } channels[] = {{0, "145.55", "SIMPLEX"}, {1, "438.725", "REPEATER"}, {40, "146.52", "CALLING"}};
    OpenWith(doc, [&](Image& image) {
        for (const auto& c : channels) {
            SetChannelRxFrequencyText(image, c.n, c.rx);
            SetChannelNameText(image, c.n, c.name);
        }
    });
    return doc.image;
}

// Uses the external pdftotext. With -layout a table row stays on one line, which the searches for
// row numbers rely on, and "-" sends the text to standard output. If the tool cannot be started
// the result is empty, so a test should look for something present before it relies on something
// being absent.
QString PdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The fixture offers two ways to a printout: ExportedText goes through the window's export command
// with a prepared answer to the file dialog, while CraftedFile makes an input file for the command
// line or for opening at start.
class PrintoutTest : public DesktopTest {
protected:
    // The crafted image as the file `name`; its path.
    QString CraftedFile(const QString& name) {
        // The image is written as raw bytes. The QFile is closed when the function returns, so the
        // content is complete on disk before the caller hands the path to a program.
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const Image crafted = CraftedImage();
        file.write(reinterpret_cast<const char*>(crafted.data()), static_cast<qint64>(crafted.size()));
        return Path(name);
    }

    void UseShippedLanguage(const char* name) {
        // Each test calls this before it starts a program, so that start-up finds both the
        // language file and the setting that names it.
        QFile::copy(QStringLiteral(TORVIA_SOURCE_DIR "/Data/") + name + ".lng", Path("Data/") + name + ".lng");
        SetSettings(QByteArray("language=") + name + "\n");
    }

    // The program in `language` on the crafted image, its printout exported
    // as `file`; the PDF's text.
    QString ExportedText(const char* language, const QString& file) {
        UseShippedLanguage(language);
        EXPECT_TRUE(Start());
        CurrentDocument()->OpenImage(CraftedImage());
        // The answer has to be in place before the command is triggered, because the dialog is
        // asked for while the command runs. `file` is captured by value and turned into a path in
        // the test's own folder.
        answers.fileDialog = [this, file](const platform::FileDialogRequest&) {
            return std::optional<QString>(Path(file));
        };
        Frame().Command(res::ID_FILE_EXPORT_PDF)->trigger();
        // Follows the name the program is expected to write: "out" is read back as "out.pdf",
        // while "cn.pdf" stays as it is.
        return PdfText(Path(file).endsWith(".pdf") ? Path(file) : Path(file) + ".pdf");
    }
};

TEST_F(PrintoutTest, ExportAsPdfShowsEveryChannelInUseOnceAndTheSettingsWithTheirLabels) {
    const QString text = ExportedText("lang_en", "out");
    ASSERT_TRUE(QFile::exists(Path("out.pdf"))) << "the extension added";
    for (const char* expected : {"SIMPLEX", "REPEATER", "CALLING", "145.55000", "438.72500", "146.52000",
                                 "Squelch Level", "Battery Save", "RX Frequency [MHz]", "Local ID", "20202"}) {
        EXPECT_EQ(text.count(QString::fromUtf8(expected)) >= 1, true) << expected << "\n" << text.toStdString();
    }
    // An exact count, since a channel printed twice would pass the search above.
    for (const char* once : {"SIMPLEX", "CALLING"}) EXPECT_EQ(text.count(QString::fromUtf8(once)), 1) << once;
    // Channels 3 to 40 and 42 on are empty: no row of their own.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^\\s*3\\s"), QRegularExpression::MultilineOption)));
    // The multiline option lets ^ match at each line start, so the number must open the row and
    // the name must follow it: index 40 of the crafted image, printed as 41.
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("^\\s*41\\s+CALLING"), QRegularExpression::MultilineOption)))
        << text.toStdString();
    // The user is told the name really written, with the extension that was added.
    EXPECT_TRUE(Frame().statusBar()->findChild<QLabel*>()->text().contains(Path("out.pdf")));
}

TEST_F(PrintoutTest, TheChinesePrintoutIsInChinese) {
    const QString text = ExportedText("lang_cn", "cn.pdf");
    // The labels are translated, but a channel's name and frequency are data and stay the same in
    // each language.
    for (const char* expected : {"静噪等级", "省电方式", "SIMPLEX", "145.55000"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // The locale is named in full, so the expected date does not depend on the locale of the
    // machine that runs the test.
    const QString date = QLocale(QLocale::Chinese, QLocale::China).toString(QDate::currentDate(), QLocale::LongFormat);
    EXPECT_TRUE(text.contains(date)) << "the date in Chinese: " << date.toStdString() << "\n" << text.toStdString();
}

TEST_F(PrintoutTest, ThePreviewWindowIsTitledInTheLanguageWithTheDocumentsName) {
    UseShippedLanguage("lang_cn");
    ASSERT_TRUE(Start());
    Frame().Command(res::ID_FILE_PRINT_PREVIEW)->trigger();
    // Checked with ASSERT because the next line reads the first title, which must exist.
    ASSERT_EQ(answers.previewTitles.size(), 1u);
    EXPECT_TRUE(answers.previewTitles[0].startsWith(QString::fromUtf8("打印预览 - ")))
        << answers.previewTitles[0].toStdString();
}

// The text between heading `from` and the next of `headings` after it.
QString Section(const QString& text, const QString& from, const QStringList& headings) {
    // The section starts at the heading itself; a heading that is not in the text gives an empty
    // string, which the caller reports.
    const qsizetype start = text.indexOf(from);
    if (start < 0) return {};
    qsizetype end = text.size();
    for (const QString& heading : headings) {
        // The nearest other heading ends the section, whatever the order of the list. With `from`
        // found at 100 and other headings at 400 and 250, the section is 100 to 250. Headings not
        // found are ignored, a repeat of `from` does not end its own section, and the last section
        // runs to the end of the text.
        const qsizetype at = text.indexOf(heading, start + from.size());
        if (heading != from && at >= 0) end = std::min(end, at);
    }
    return text.mid(start, end - start);
}

TEST_F(PrintoutTest, EachGroupOfTheFormsIsPrintedUnderItsOwnHeading) {
    const QString text = ExportedText("lang_en", "groups.pdf");
    // Each group's heading has to be in this list. With one missing, the section before it would
    // run on into that group and find labels that belong there.
    const QStringList headings = {
        "Basic Settings", "Band A (Frequency Mode)", "Band B (Frequency Mode)", "Switches", "DTMF Codes",
        "DTMF Options"};
    // Labels such as "Power Level" stand in both bands, so a search of the whole text could not
    // tell whether each band has its own.
    const struct {
        const char* heading;
        std::vector<const char*> labels;
    } groups[] = {
        {"Basic Settings", {"Squelch Level", "Battery Save"}},
        {"Band A (Frequency Mode)", {"Power Level", "Scrambler"}},
        {"Band B (Frequency Mode)", {"Power Level", "Scrambler"}},
        {"Switches", {"FM Radio Allowed", "Voice Prompt", "Dual Watch"}},
        {"DTMF Codes", {"20202", "30303"}},
        {"DTMF Options", {"Local ID", "Digit Duration [ms]", "80808"}},
    };
    for (const auto& group : groups) {
        const QString section = Section(text, QString::fromUtf8(group.heading), headings);
        ASSERT_FALSE(section.isEmpty()) << group.heading << "\n" << text.toStdString();
        for (const char* label : group.labels) {
            EXPECT_TRUE(section.contains(QString::fromUtf8(label))) << label << " under " << group.heading << "\n"
                                                                    << section.toStdString();
        }
    }
    // The opposite check: "Dual Watch" belongs to Switches, the group after Band B, and must not
    // be printed with the band.
    EXPECT_FALSE(Section(text, "Band B (Frequency Mode)", headings).contains("Dual Watch"));
}

// The printout of an image with the first `channels` channels in use (ten-
// character names), written by the program's own printing as `file`.
QString PrintedText(int channels, const QString& file) {
    CTorviaDoc doc;
    doc.OnNewDocument();
    // 10 + n % 90 stays between 10 and 99, so each name has ten characters: n = 0 gives REPEATER10
    // and n = 59 gives REPEATER69. From n = 90 on the names repeat.
    OpenWith(doc, [&](Image& image) {
        for (int n = 0; n < channels; ++n) {
            SetChannelRxFrequencyText(image, n, "145.5");
            SetChannelNameText(image, n, "REPEATER" + std::to_string(10 + n % 90));
        }
    });
    // A fixed date keeps the text the same on whatever day the test runs.
    const QString html = PrintoutHtml(doc, QStringLiteral("club.data"), QDate(2026, 12, 16));
    {
        // The writer finishes the PDF when it is destroyed, so the block must end before PdfText
        // reads the file. The pages are set up before printing because their size and orientation
        // have to be settled before the first one is painted.
        QPdfWriter writer(file);
        SetUpPrintoutPages(html, writer);
        PrintPrintout(html, writer);
    }
    return PdfText(file);
}

TEST_F(PrintoutTest, NoCellBreaksInsideAWordAndNoHeadingStaysAloneAtTheFootOfAPage) {
    UseShippedLanguage("lang_en");
    ASSERT_TRUE(Start());
    // "Settings" and "DTMF" can stand here because whole lines are compared below. In Section's
    // search "DTMF" would also be found inside "DTMF Codes".
    const QStringList headings = {
        "Settings",   "Basic Settings", "Band A (Frequency Mode)", "Band B (Frequency Mode)", "Switches", "DTMF",
        "DTMF Codes", "DTMF Options"};
    // Each number of channels up to a page's rows and more puts the
    // headings at another height.
    constexpr int kMoreThanAPageOfRows = 60;
    for (int channels = 1; channels <= kMoreThanAPageOfRows; ++channels) {
        const QString text = PrintedText(channels, Path("club.pdf"));
        // One round is enough for the words. A word broken inside its cell would be spread over
        // two lines of the text and not be found in one piece.
        if (channels == 1) {
            for (const char* word : {"REPEATER10", "Frequency", "Bandwidth", "CTCSS/DCS"}) {
                EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word << "\n" << text.toStdString();
            }
        }
        // pdftotext ends each page with a form feed, so two pages give three pieces, the last one
        // without a page. The loop's bound leaves that piece out and still checks the last page.
        const QStringList pages = text.split(u'\f');
        for (qsizetype page = 0; page + 1 < pages.size(); ++page) {
            QStringList lines = pages[page].split(u'\n', Qt::SkipEmptyParts);
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
            // The page number stands below the last line of the page.
            if (!lines.isEmpty()) lines.removeLast();
            // Guards last() below, which needs a line, and fails for a page that holds nothing but
            // its number.
            ASSERT_FALSE(lines.isEmpty()) << channels;
            EXPECT_FALSE(headings.contains(lines.last().trimmed()))
                << channels << " channels: \"" << lines.last().trimmed().toStdString() << "\" ends page " << page + 1;
        }
    }
}

TEST_F(PrintoutTest, APrintoutTooWideForPortraitIsLandscape) {
    // Reads the page's width and height from pdfinfo's output as the first and second capture. If
    // the tool is missing or prints no size, there is no match, which the callers check with
    // hasMatch().
    const auto pageSize = [](const QString& pdf) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(60000);
        return QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+)"))
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    };
    UseShippedLanguage("lang_en");
    ASSERT_TRUE(Start());
    PrintedText(3, Path("narrow.pdf"));
    const QRegularExpressionMatch narrow = pageSize(Path("narrow.pdf"));
    ASSERT_TRUE(narrow.hasMatch());
    EXPECT_LT(narrow.captured(1).toDouble(), narrow.captured(2).toDouble()) << "portrait";

    QFile english(QStringLiteral(TORVIA_SOURCE_DIR "/Data/lang_en.lng"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    QByteArray texts = english.readAll();
    // Two headings become single long words. As a cell does not break inside a word, their columns
    // must grow to the full word and the table no longer fits portrait. If the shipped headings
    // are ever reworded, replace() finds nothing and these lines must follow.
    texts.replace("1=RX Frequency [MHz]", "1=ReceiveFrequencyInMegahertzAsOneVeryLongWordIndeed");
    texts.replace("3=TX Frequency [MHz]", "3=TransmitFrequencyInMegahertzAsOneVeryLongWordIndeed");
    WriteLanguage("lang_en", texts);
    // The texts were loaded at start, so the changed file has no effect until it is opened again.
    AppConfig::OpenLanguage(AppConfig::languageFile);
    PrintedText(3, Path("wide.pdf"));
    const QRegularExpressionMatch wide = pageSize(Path("wide.pdf"));
    ASSERT_TRUE(wide.hasMatch());
    EXPECT_GT(wide.captured(1).toDouble(), wide.captured(2).toDouble()) << "landscape";
}

TEST_F(PrintoutTest, PrintAndPreviewRunWithoutAPrinter) {
    UseShippedLanguage("lang_en");
    ASSERT_TRUE(Start());
    // Answered modal windows: the printer choice is cancelled, the preview
    // paints its pages once.
    Frame().Command(res::ID_FILE_PRINT)->trigger();
    Frame().Command(res::ID_FILE_PRINT_PREVIEW)->trigger();
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(PrintoutTest, TheCommandLineWritesTheSamePrintout) {
    UseShippedLanguage("lang_en");
    const QString image = CraftedFile("radio.data");
    // The settings name English while --lang names the Chinese file, so the Chinese label below
    // shows that the option wins over the settings.
    const auto result = testsupport::RunProgram("torvia-cli",
                                                {"print", image.toStdString(), "-o", Path("cli.pdf").toStdString(),
                                                 "--lang", TORVIA_SOURCE_DIR "/Data/lang_cn.lng"},
                                                {"TORVIA_HOME=" + home.path().toStdString(), "XDG_RUNTIME_DIR"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "") << "nothing said about a session it does not need";
    const QString text = PdfText(Path("cli.pdf"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("静噪等级"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("radio.data")));
    EXPECT_EQ(text.count(QStringLiteral("REPEATER")), 1);
}

// A language the settings name that cannot be used gives the English
// printout with a note; a --lang file that is no language file is refused.
TEST_F(PrintoutTest, TheCommandLineNeverPrintsWithoutTexts) {
    UseShippedLanguage("lang_en");
    const QString image = CraftedFile("radio.data");
    // Runs the same print command with `extra` appended: nothing for the settings cases, a --lang
    // option for the refused files.
    const auto print = [&](std::vector<std::string> extra) {
        std::vector<std::string> arguments{"print", image.toStdString(), "-o", Path("cli.pdf").toStdString()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return testsupport::RunProgram("torvia-cli", arguments, {"TORVIA_HOME=" + home.path().toStdString()});
    };
    // One name has no file and the other leads out of the language folder. Both are expected to
    // end in a successful English printout with a note, not in an error.
    for (const char* language : {"gone", "../../../../etc/passwd"}) {
        SCOPED_TRACE(language);
        SetSettings(QByteArray("language=") + language + "\n");
        // Without this the second round could read the PDF of the first and pass although nothing
        // was written.
        QFile::remove(Path("cli.pdf"));
        const auto result = print({});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.err.find("note: the language cannot be used, so texts are in English"), std::string::npos)
            << result.err;
        EXPECT_TRUE(PdfText(Path("cli.pdf")).contains(QStringLiteral("Squelch Level")));
    }
    QFile huge(Path("huge.lng"));
    // resize() gives the file its length, one byte over 16 MiB, without writing any content.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(16 * 1024 * 1024 + 1));
    huge.close();
    // The second content states its length, 8, because without it QByteArray would stop at the
    // first NUL, the very byte the case is about. The third is empty because huge.lng was made
    // above.
    const struct {
        const char* name;
        QByteArray content;
        const char* reason;
    } refused[] = {
        {"noise.lng", QByteArray("\x8F\x13\xC4 no sections here\n"), "not a file of this kind"},
        {"utf16.lng", QByteArray("\xFF\xFE[\0S\0]\0", 8), "NUL bytes"},
        {"huge.lng", {}, "too large"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        if (!c.content.isEmpty()) {
            // Declared inside the block so that it is closed, and its content on disk, before the
            // program reads it.
            QFile file(Path(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        const auto result = print({"--lang", Path(c.name).toStdString()});
        EXPECT_EQ(result.exitCode, 6);
        // The reason is checked too, so that a file refused on other grounds does not pass.
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
}

TEST_F(PrintoutTest, ExportAsPdfSuggestsTheDocumentsName) {
    UseShippedLanguage("lang_en");
    ASSERT_TRUE(Start({CraftedFile("club.data")}));
    Frame().Command(res::ID_FILE_EXPORT_PDF)->trigger();
    // The request is recorded even though this test prepares no answer of its own; the suggestion
    // is the opened file's name with .data changed to .pdf.
    ASSERT_EQ(answers.fileDialogs.size(), 1u);
    EXPECT_EQ(answers.fileDialogs[0].suggestedName, "club.pdf");
}

}  // namespace
