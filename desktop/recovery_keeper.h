#pragma once
// Keeps the unsaved work of the running program in its recovery file: once
// the document is modified its image is written within `interval` (1 s)
// of the change, and at most once an interval; the file goes as soon as the
// document is unmodified again (saved, undone, discarded) and when the
// program ends normally. Only a crash, a kill or a power cut leaves it.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>

class CTorviaDoc;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{1000};

    // `document` gives the current document (or nullptr); `sayFailure` is
    // told, once, why the file could not be written.
    RecoveryKeeper(std::function<const CTorviaDoc*()> document, std::function<void(const QString&)> sayFailure,
                   std::chrono::milliseconds interval = kInterval);
    ~RecoveryKeeper() override;

    // The document may have changed.
    void Follow();
    void SetInterval(std::chrono::milliseconds interval) { timer.setInterval(interval); }
    // This process's recovery file (whether it exists or not).
    std::filesystem::path File() const;
    // Keeps the work now, without waiting for the interval (or removes the
    // file when nothing is unsaved). False when it could not be written.
    bool Write();

private:
    void Remove();

    std::function<const CTorviaDoc*()> document;
    std::function<void(const QString&)> sayFailure;
    QTimer timer;
    bool failureSaid = false;
};
