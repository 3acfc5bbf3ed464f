#pragma once
// Program -> Write to Several Radios...: the document written to every
// checked cable at once, for clubs and events. It lists the cables present,
// numbered and named as the port dialog lists them, each with a check box, a progress bar and
// its result; Write starts one job per checked radio (each on its own port
// and thread), Cancel stops them all after their current block, and after
// a failure "Write Again to the Failed Ones" starts the failed ones again.
// Verify after writing is offered as in the write dialog. The checked radios
// are remembered for the next time; the document is not changed, and the
// configured port stays as it is.

#include "link/fleet.h"
#include "platform/window_timers.h"

#include <QDialog>

#include <memory>
#include <vector>

class CTorviaDoc;
class SerialDeviceSource;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

class CFleetDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPollTimer = 1;
    static constexpr int kPollPeriodMs = 50;

    // `devices` are the serial devices present (the machine's own).
    CFleetDlg(const CTorviaDoc& document, const SerialDeviceSource& devices, QWidget* parent = nullptr);
    ~CFleetDlg() override;

    // One row per present port.
    struct RadioRow {
        std::string device;
        QCheckBox* choice;
        QProgressBar* bar;
        QLabel* result;
    };
    const std::vector<RadioRow>& Rows() const { return rows; }
    QCheckBox& VerifyChoice() const { return *verifyChoice; }
    QCheckBox& BackupChoice() const { return *backupChoice; }
    QPushButton& WriteButton() const { return *writeButton; }
    QPushButton& CancelButton() const { return *cancelButton; }
    QPushButton& RetryButton() const { return *retryButton; }
    bool Running() const { return run && run->Running(); }

protected:
    void reject() override;

private:
    void OnWrite();
    // Checks only the radios that did not end written, and writes them.
    void OnRetry();
    // One job per checked radio, all started.
    void StartWriting();
    void OnTimer(int id);
    void ShowResults();

    const CTorviaDoc& document;
    std::vector<RadioRow> rows;
    QCheckBox* verifyChoice = nullptr;
    QCheckBox* backupChoice = nullptr;
    QPushButton* writeButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* retryButton = nullptr;
    platform::CWindowTimers timers;
    std::vector<std::shared_ptr<FleetTask>> tasks;
    // The rows of `tasks`, in the same order.
    std::vector<std::size_t> taskRows;
    std::unique_ptr<FleetRun> run;
};

void RunWriteSeveralDialog(QWidget* owner);
