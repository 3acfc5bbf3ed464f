#include "editors/form_columns.h"

#include "platform/dialog_builder.h"

#include <QLabel>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using platform::ControlKind;
using platform::ControlTemplate;

// Room between a label's text and its control.
constexpr int kLabelSpacing = 6;

bool IsShown(const ControlTemplate& control) { return !(control.style & platform::ControlStyle::kHidden); }

struct Placed {
    const ControlTemplate* control;
    QWidget* widget;
    QRect rect;  // in pixels: across as in the template, down as built
    int x = 0;   // where it goes
    int width = 0;
};

struct Row {
    Placed* label;
    Placed* control;
};

struct Group {
    Placed* box;
    std::vector<Row> rows;
    int change = 0;  // new width minus template width
};

bool OverlapsVertically(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// The groups whose frames end left of `rect` beside it, which `rect` moves with.
int ShiftOf(const QRect& rect, const std::vector<Group>& groups) {
    int shift = 0;
    for (const Group& group : groups) {
        if (group.box->rect.right() < rect.left() && OverlapsVertically(group.box->rect, rect)) shift += group.change;
    }
    return shift;
}

// The width a label needs to show its text on one line: a label that may
// wrap asks for less than its longest line.
int OneLineWidth(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->fontMetrics().size(Qt::TextShowMnemonic, label->text()).width() + 2 * label->margin();
    }
    return widget.sizeHint().width();
}

// Lays the rows of a group out in columns of labels from `left` on; returns
// the right edge of the last control.
int LayOutRows(Group& group, int left) {
    std::map<int, std::vector<Row>> columns;  // by the labels' template x
    for (const Row& row : group.rows) columns[row.label->rect.x()].push_back(row);
    int x = left + (columns.empty() ? 0 : columns.begin()->first - group.box->rect.x());
    int right = x;
    int previousRight = -1;
    for (const auto& [templateX, rows] : columns) {
        if (previousRight >= 0) x = right + (templateX - previousRight);
        int labelWidth = 0;
        int controlWidth = 0;
        int gap = 0;
        for (const Row& row : rows) {
            labelWidth = std::max(labelWidth, OneLineWidth(*row.label->widget) + kLabelSpacing);
            controlWidth = std::max(controlWidth, row.control->rect.width());
            gap = std::max(gap, row.control->rect.x() - row.label->rect.right() - 1);
        }
        for (const Row& row : rows) {
            row.label->x = x;
            row.label->width = labelWidth;
            row.control->x = x + labelWidth + gap;
            row.control->width = row.control->rect.width();
        }
        previousRight = 0;
        for (const Row& row : rows) previousRight = std::max(previousRight, row.control->rect.right() + 1);
        right = x + labelWidth + gap + controlWidth;
    }
    return right;
}

}  // namespace

QSize LayOutLabelColumns(QWidget& form, const platform::DialogTemplate& dialog) {
    const platform::DialogBaseUnits base = platform::BaseUnitsOf(form.font());
    const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::vector<Placed> placed;
    int templateRight = 0;
    for (qsizetype i = 0; i < static_cast<qsizetype>(dialog.controls.size()) && i < children.size(); ++i) {
        const ControlTemplate& control = dialog.controls[static_cast<std::size_t>(i)];
        if (!IsShown(control)) continue;
        // Across as the template has it; down as the builder made it (a
        // list's template height is that of its dropped list).
        const QRect across = platform::MapDialogRect(QRect(control.x, control.y, control.cx, control.cy), base);
        const QRect rect(across.x(), children[i]->y(), across.width(), children[i]->height());
        placed.push_back({&control, children[i], rect, rect.x(), rect.width()});
        templateRight = std::max(templateRight, rect.right() + 1);
    }

    std::vector<Group> groups;
    for (Placed& item : placed) {
        if (item.control->kind == ControlKind::GroupBox) groups.push_back({&item, {}});
    }
    for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
        Placed& label = placed[i];
        Placed& control = placed[i + 1];
        if (label.control->kind != ControlKind::Static || control.control->kind == ControlKind::Static ||
            control.control->kind == ControlKind::GroupBox) {
            continue;
        }
        for (Group& group : groups) {
            if (group.box->rect.contains(label.rect.center())) group.rows.push_back({&label, &control});
        }
    }

    // Left to right, so that a group knows the shift of those left of it.
    std::ranges::sort(groups, {}, [](const Group& group) { return group.box->rect.x(); });
    for (Group& group : groups) {
        const QRect& frame = group.box->rect;
        const int left = frame.x() + ShiftOf(frame, groups);
        int right = frame.right() + 1 + ShiftOf(frame, groups);
        if (!group.rows.empty()) {
            int templateControlsRight = 0;
            for (const Row& row : group.rows)
                templateControlsRight = std::max(templateControlsRight, row.control->rect.right() + 1);
            right = LayOutRows(group, left) + (frame.right() + 1 - templateControlsRight);
        }
        group.box->x = left;
        group.box->width = right - left;
        group.change = group.box->width - frame.width();
    }
    // Whatever is in no group's rows moves with the groups left of it.
    for (Placed& item : placed) {
        const bool inRow = std::ranges::any_of(groups, [&](const Group& group) {
            return std::ranges::any_of(group.rows,
                                       [&](const Row& row) { return row.label == &item || row.control == &item; });
        });
        if (!inRow && item.control->kind != ControlKind::GroupBox) item.x = item.rect.x() + ShiftOf(item.rect, groups);
    }

    int right = 0;
    for (const Placed& item : placed) {
        item.widget->setGeometry(item.x, item.rect.y(), item.width, item.rect.height());
        right = std::max(right, item.x + item.width);
    }
    const QSize templateSize = platform::MapDialogSize(dialog.cx, dialog.cy, base);
    return {right + (templateSize.width() - templateRight), templateSize.height()};
}
