/*
 * Shows the version label over a picture that the dialog paints itself, with the texts put in when
 * the dialog is initialised.
 */
#include "desktop/about_dlg.h"

#include "core/app_config.h"
#include "editors/apply_lang_to_dialog.h"
#include "editors/lang_display.h"
#include "res/about_picture.h"
#include "res/dialog_templates.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kVersionText = 1120;
}

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(res::AboutDialog(), parent) {}

bool CAboutDlg::OnInitDialog() {
    ApplyLangToDialog(this, res::IDD_ABOUTBOX);
    // A template without this label still gives a working dialog, just with no version text.
    if (auto* version = platform::GetDlgItem<QLabel>(this, kVersionText)) {
        version->setText(LangString("IDS_VERSION") + u' ' + LangText(AppConfig::version));
        // Drawn straight onto the picture.
        version->setAttribute(Qt::WA_TranslucentBackground);
        version->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    return true;
}

void CAboutDlg::paintEvent(QPaintEvent*) {
    // Built at the first paint and kept, so later paints and later About boxes reuse it.
    static const QImage picture = res::AboutPicture();
    QPainter painter(this);
    // Unscaled from the top-left corner: only the part that fits is seen.
    painter.drawImage(QPoint(0, 0), picture);
}
