// Backups of what radios held: one file per read that differs from the
// newest backup of its device, the newest kept up to the limit, a folder
// that cannot be written said without failing the read; `read` keeps one
// and `backups` lists them.

#include "link/radio_backups.h"
#include "platform/ini_file.h"
#include "tests/link/link_fixture.h"
#include "tests/support/run_program.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;
using Outcome = BackupResult::Outcome;

// Tests backups at two levels. Some tests call KeepRadioBackup and ListRadioBackups directly,
// through Keep and Names, with chosen times and a folder of their own. The others run torvia-cli
// as a separate program against a simulated radio and then look at its exit code, its output and
// the files it left. Nothing but the files in the scratch folder connects one step to the next, so
// the order of the calls within a test decides what counts as the newest backup.
class RadioBackupsTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // Needs the scratch folder that the base SetUp has just chosen. The backup folder itself
        // is not made here; the first Keep has to create it.
        backups = folder / "backups";
    }

    BackupResult Keep(const Image& image, const std::string& device, int minute, std::size_t kept = 200) {
        // 2026-12-16 04:00 local time, and `minute` minutes later.
        std::tm local{};
        // Years count from 1900 and months from 0, so 126 and 11 mean December 2026.
        local.tm_year = 126;
        local.tm_mon = 11;
        local.tm_mday = 16;
        local.tm_hour = 4;
        local.tm_min = minute;
        // Lets mktime work out whether daylight saving time applies. The backup names are expected
        // in local time, so the tests give the same names in any time zone.
        local.tm_isdst = -1;
        return KeepRadioBackup(backups, image, device, std::chrono::system_clock::from_time_t(std::mktime(&local)),
                               kept);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RadioBackup& backup : ListRadioBackups(backups)) names.push_back(backup.path.filename().string());
        return names;
    }

    // torvia-cli write --backup of a new image to `radio`, its backups kept
    // under the test's folder.
    testsupport::ProgramResult WriteNewImageWithBackup(const radio_sim::RadioSim& radio) {
        // The program's settings go in "Data", its backups under the lower-case "data" that
        // Environment names; the two are separate folders.
        std::filesystem::create_directories(folder / "Data");
        std::error_code error;
        EXPECT_TRUE(
            platform::WriteProfileText((folder / "Data/setting.txt").string(), "setup", "CommPort", "1", error));
        // The image has to exist before the write below can send it.
        EXPECT_EQ(RunProgram("torvia-cli", {"new", NewImagePath()}, Environment()).exitCode, 0);
        return RunProgram(
            "torvia-cli",
            {"write", "--quiet", "--patience", "8", "--backup", "--device", radio.DevicePath(), NewImagePath()},
            Environment());
    }
    std::string NewImagePath() const { return (folder / "new.data").string(); }
    std::vector<std::string> Environment() const {
        // Both variables point into the scratch folder, so the program works on the test's
        // settings and backups, and TearDown removes them with the rest.
        return {"TORVIA_HOME=" + folder.string(), "XDG_DATA_HOME=" + (folder / "data").string()};
    }

    fs::path backups;
};

TEST_F(RadioBackupsTest, AnImageIsKeptOnceADeviceAndTheNewestAreKept) {
    Image image = PatternMemory();
    EXPECT_EQ(Keep(image, "ttyUSB0", 1).outcome, Outcome::kept);
    const BackupResult again = Keep(image, "ttyUSB0", 2);
    EXPECT_EQ(again.outcome, Outcome::alreadyKept) << "the same memory read again";
    EXPECT_EQ(again.path.filename(), "2026-12-16_040100_ttyUSB0.data");
    EXPECT_EQ(Keep(image, "ttyUSB1", 3).outcome, Outcome::kept) << "another radio holding the same";
    // Flipping the lowest bit makes a different image, and flipping it again restores the first
    // one. That image is then kept a second time, because the device's newest backup is by now the
    // changed one.
    image[0] ^= 1;
    EXPECT_EQ(Keep(image, "ttyUSB0", 4).outcome, Outcome::kept);
    image[0] ^= 1;
    EXPECT_EQ(Keep(image, "ttyUSB0", 5).outcome, Outcome::kept) << "only the newest of the device counts";
    // Newest first, with no file for minute 2, whose image was already kept. ttyUSB1 stands
    // between the others because the list is ordered by time, not by device.
    EXPECT_EQ(Names(), (std::vector<std::string>{"2026-12-16_040500_ttyUSB0.data", "2026-12-16_040400_ttyUSB0.data",
                                                 "2026-12-16_040300_ttyUSB1.data", "2026-12-16_040100_ttyUSB0.data"}));
    std::ifstream kept(backups / "2026-12-16_040500_ttyUSB0.data", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(image.begin(), image.end()));

    // The limit: the oldest go, and a file of another name is no backup.
    std::ofstream(backups / "notes.txt") << "mine";
    image[1] ^= 1;
    // The limit of 2 covers the folder, not each device: of the five backups there are now, the
    // three oldest go, and with them the only one of ttyUSB1.
    EXPECT_EQ(Keep(image, "ttyUSB0", 6, 2).outcome, Outcome::kept);
    EXPECT_EQ(Names(), (std::vector<std::string>{"2026-12-16_040600_ttyUSB0.data", "2026-12-16_040500_ttyUSB0.data"}));
    EXPECT_TRUE(fs::exists(backups / "notes.txt"));
}

TEST_F(RadioBackupsTest, TwoDifferentReadsInOneSecondKeepTwoFilesAndTheirTime) {
    Image image = PatternMemory();
    ASSERT_EQ(Keep(image, "ttyUSB0", 1).outcome, Outcome::kept);
    image[0] ^= 1;
    // Same device and same second would give the same file name, so the second file gets "-2"
    // instead of replacing the first. The suffix must not find its way into the time or the device
    // read back below.
    EXPECT_EQ(Keep(image, "ttyUSB0", 1).path.filename(), "2026-12-16_040100_ttyUSB0-2.data");
    const std::vector<RadioBackup> listed = ListRadioBackups(backups);
    ASSERT_EQ(listed.size(), 2u);
    for (const RadioBackup& backup : listed) {
        EXPECT_EQ(backup.taken, "2026-12-16 04:01:00") << "the time it was taken, not moved on";
        EXPECT_EQ(backup.device, "ttyUSB0");
    }
    EXPECT_EQ(listed[0].path.filename(), "2026-12-16_040100_ttyUSB0-2.data") << "the later one first";
}

TEST_F(RadioBackupsTest, DevicesOfOneFileNameAreToldApartByTheirPath) {
    // Both devices hold the same image and their names both turn into "radio_1", so the full path
    // is all that tells them apart.
    const Image image = PatternMemory();
    const std::string first = (folder / "radio 1").string();
    const std::string second = (folder / "radio:1").string();
    ASSERT_EQ(Keep(image, first, 1).outcome, Outcome::kept);
    const BackupResult other = Keep(image, second, 1);
    ASSERT_EQ(other.outcome, Outcome::kept) << "another radio, though its file name is the same";
    // The newest file with this name belongs to the other device. The answer must still be the
    // first device's own file, not the one with the suffix.
    const BackupResult again = Keep(image, first, 2);
    EXPECT_EQ(again.outcome, Outcome::alreadyKept);
    EXPECT_EQ(again.path.filename(), "2026-12-16_040100_radio_1.data");
    EXPECT_EQ(ListRadioBackups(backups).size(), 2u);
}

TEST_F(RadioBackupsTest, TheNewestAreChosenByTheOrderTheyWereTakenInNotByTheirNames) {
    // Backups named in the future (a clock once ahead), without the record
    // of a backup: the new ones are kept, and those go first.
    fs::create_directories(backups);
    Image image = PatternMemory();
    for (int day = 1; day <= 5; ++day) {
        // Written straight to the folder rather than through Keep, which is why no record of them
        // exists. Sorted by name, 2099 would come after 2026, and a limit applied in that order
        // would throw out the new backups instead of these.
        std::ofstream(backups / ("2099-01-0" + std::to_string(day) + "_120000_ttyUSB0.data"), std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    std::vector<fs::path> kept;
    for (int minute = 1; minute <= 3; ++minute) {
        // The pattern starts with 0, so 1, 2 and 3 differ from the planted files and from each
        // other, and no round ends as already kept.
        image[0] = static_cast<std::uint8_t>(minute);
        const BackupResult result = Keep(image, "ttyUSB0", minute, 3);
        ASSERT_EQ(result.outcome, Outcome::kept);
        kept.push_back(result.path);
    }
    const std::vector<RadioBackup> listed = ListRadioBackups(backups);
    ASSERT_EQ(listed.size(), 3u);
    // The list runs from newest to oldest while `kept` was filled oldest first, so entry 0 is
    // compared with kept[2].
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(listed[i].path, kept[2 - i]) << "every new backup stays";
}

TEST_F(RadioBackupsTest, AFolderThatCannotBeMadeIsAFailureWithItsReason) {
    std::ofstream(folder / "file") << "in the way";
    // A path through a plain file cannot be created by any user, whereas a folder without write
    // permission would not stop root.
    backups = folder / "file" / "backups";
    const BackupResult result = Keep(PatternMemory(), "ttyUSB0", 1);
    EXPECT_EQ(result.outcome, Outcome::failed);
    EXPECT_TRUE(result.error) << "says why";
}

TEST_F(RadioBackupsTest, ADeviceIsNamedByItsOwnNameWithoutCharactersFilesAvoid) {
    EXPECT_EQ(BackupDeviceName("/dev/ttyUSB0"), "ttyUSB0");
    // Under /dev the rest of the path is kept, with its slash turned into an underscore. For a
    // device elsewhere, as in the next line, the folders are dropped and only the last part is
    // used.
    EXPECT_EQ(BackupDeviceName("/dev/pts/3"), "pts_3");
    EXPECT_EQ(BackupDeviceName("/tmp/a b/radio:1"), "radio_1");
}

TEST_F(RadioBackupsTest, ReadKeepsOneBackupAndBackupsListsIt) {
    radio_sim::RadioSim& radio = StartRadio();
    const std::string data = "XDG_DATA_HOME=" + (folder / "data").string();
    const std::vector<std::string> environment{"TORVIA_HOME=" + folder.string(), data};
    std::filesystem::create_directories(folder / "Data");
    std::error_code error;
    ASSERT_TRUE(platform::WriteProfileText((folder / "Data/setting.txt").string(), "setup", "CommPort", "1", error));
    // Two reads of an unchanged radio into different output files: where the image is saved plays
    // no part in whether a backup is new.
    for (const char* output : {"a.data", "b.data"}) {
        const auto read = RunProgram(
            "torvia-cli",
            {"read", "--quiet", "--patience", "8", "--device", radio.DevicePath(), "-o", (folder / output).string()},
            environment);
        ASSERT_EQ(read.exitCode, 0) << read.err;
    }
    // The program puts its backups in torvia/radio-backups below XDG_DATA_HOME.
    const fs::path kept = folder / "data/torvia/radio-backups";
    const std::vector<RadioBackup> listed = ListRadioBackups(kept);
    ASSERT_EQ(listed.size(), 1u) << "the second read gave the same memory";

    const auto json = RunProgram("torvia-cli", {"backups", "--json"}, environment);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray list = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    ASSERT_EQ(list.size(), 1);
    const QJsonObject backup = list[0].toObject();
    EXPECT_EQ(backup["file"].toString().toStdString(), listed[0].path.string());
    // The listing shows the shortened device name, not the path given to --device.
    EXPECT_EQ(backup["device"].toString().toStdString(), BackupDeviceName(radio.DevicePath()));
    EXPECT_TRUE(backup["channels"].isDouble());
    EXPECT_EQ(backup["reason"].toString(), "read");

    const auto text = RunProgram("torvia-cli", {"backups"}, environment);
    EXPECT_NE(text.out.find(listed[0].taken + "  " + listed[0].device), std::string::npos) << text.out;
}

TEST_F(RadioBackupsTest, BackupsSaysWhenTheFolderIsNoFolder) {
    fs::create_directories(folder / "xdg/torvia");
    // A plain file where the backup folder belongs. The program has to report it with exit code 6,
    // since "No backups" would pass a broken setup off as an empty one.
    std::ofstream(folder / "xdg/torvia/radio-backups") << "in the way";
    const auto listed = RunProgram("torvia-cli", {"backups"},
                                   {"TORVIA_HOME=" + folder.string(), "XDG_DATA_HOME=" + (folder / "xdg").string()});
    EXPECT_EQ(listed.exitCode, 6);
    EXPECT_EQ(listed.out.find("No backups"), std::string::npos) << listed.out;
    EXPECT_NE(listed.err.find("is no folder"), std::string::npos) << listed.err;
}

TEST_F(RadioBackupsTest, ABackupFolderThatCannotBeWrittenIsSaidAndTheReadStillSucceeds) {
    radio_sim::RadioSim& radio = StartRadio();
    std::ofstream(folder / "file") << "in the way";
    std::filesystem::create_directories(folder / "Data");
    std::error_code error;
    ASSERT_TRUE(platform::WriteProfileText((folder / "Data/setting.txt").string(), "setup", "CommPort", "1", error));
    const std::string out = (folder / "radio.data").string();
    const auto read =
        RunProgram("torvia-cli", {"read", "--quiet", "--patience", "8", "--device", radio.DevicePath(), "-o", out},
                   {"TORVIA_HOME=" + folder.string(), "XDG_DATA_HOME=" + (folder / "file").string()});
    // The data folder is a plain file here, so the backup fails, yet the image was read and saved.
    // The exit code stays 0 and the failure is told on the error output alone.
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_TRUE(fs::exists(out));
    EXPECT_NE(read.err.find("could not be backed up in " + (folder / "file/torvia/radio-backups").string()),
              std::string::npos)
        << read.err;
}

TEST_F(RadioBackupsTest, WriteWithBackupKeepsWhatTheRadioHeldBeforeWritingIt) {
    radio_sim::RadioSim& radio = StartRadio();
    const auto write = WriteNewImageWithBackup(radio);
    ASSERT_EQ(write.exitCode, 0) << write.err;
    const std::string image = NewImagePath();
    const std::vector<std::string> environment = Environment();
    // Holds out for exactly two end commands, as a third would fail too. It also ensures that the
    // radio has finished with the write before its memory is compared.
    ASSERT_TRUE(AwaitEndCommands(radio, 2)) << "one for the backup's read, one for the write";
    // OnlyBackup gives an empty string unless there is exactly one backup, so a second file would
    // fail this as well.
    EXPECT_EQ(OnlyBackup(folder / "data"), Bytes(PatternMemory())) << "what the radio held before the write";
    std::ifstream wanted(image, std::ios::binary);
    const std::string written(std::istreambuf_iterator<char>(wanted), {});
    const radio_sim::Memory now = radio.CurrentMemory();
    // Compared only up to kWritableEnd; what the image holds from there on is not expected in the
    // radio.
    EXPECT_EQ(std::string(now.begin(), now.begin() + radio::kWritableEnd), written.substr(0, radio::kWritableEnd));

    const auto json = RunProgram("torvia-cli", {"backups", "--json"}, environment);
    const QJsonObject backup = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array()[0].toObject();
    EXPECT_EQ(backup["reason"].toString(), "before-write");
    EXPECT_EQ(backup["writtenFile"].toString().toStdString(), image);
    const auto text = RunProgram("torvia-cli", {"backups"}, environment);
    EXPECT_NE(text.out.find("before writing " + image), std::string::npos) << text.out;
}

TEST_F(RadioBackupsTest, APartialWriteNamesTheBackupOfWhatTheRadioHeld) {
    // The radio refuses the block at 0x0A20, after the backup has been read, so the write breaks
    // off with its backup already in place.
    const auto write = WriteNewImageWithBackup(StartRadio(WithFaults({.refuseWriteAt = 0x0A20})));
    EXPECT_EQ(write.exitCode, 5) << write.err;
    const std::vector<RadioBackup> kept = ListRadioBackups(folder / "data/torvia/radio-backups");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(write.err.find("what the radio held before this write is kept in " + kept[0].path.string()),
              std::string::npos)
        << write.err;
    // The message offers a ready command for putting the old contents back. The path is in single
    // quotes, so that a shell takes it as one argument even with spaces in it.
    EXPECT_NE(write.err.find("torvia-cli write --force '" + kept[0].path.string() + "'"), std::string::npos)
        << write.err;
}

}  // namespace
