/*
 * Lets the user pick one of six mesh patterns from picture buttons and stores the choice in the
 * shared MeshWork. The pictures are painted at run time: GenerationPatternPicture draws the
 * square, staggered and free patterns and hands types 6 and 7 to CircularPatternPicture. One
 * number serves as picture type, button index, button group id and enum value, so these must stay
 * in step. As in the settings dialog, ClsKalder::chooseControl tells the caller whether the choice
 * was confirmed.
 */
#include "mesh/forms/frm_generation_type.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/dialogs/dialog_layout.h"
#include "common/ui/kalder_ui.h"
#include "mesh/core/mesh_types.h"

using namespace kaldlg;

namespace {

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

}  // namespace

// The pattern of a generation type: red dashed element sides and node marks on white.
QPixmap GenerationPatternPicture(int type) {
    // S is the picture side in pixels and n the number of cells along each side.
    constexpr int S = 84, n = 3;
    if (type == 6 || type == 7) return CircularPatternPicture(type == 7);
    QPixmap pm(S, S);
    pm.fill(Qt::white);
    QPainter p(&pm);
    QPen pen(QColor(200, 0, 0), 1, Qt::DashLine);
    p.setPen(pen);
    const double m = 8, c = (S - 2 * m) / n;
    // Maps grid units to pixels with j growing upwards. The cell size is (84 - 16) / 3, about
    // 22.67, so pt(0, 0) is (8, 76) at the lower left and pt(3, 3) is (76, 8) at the upper right.
    auto pt = [&](double i, double j) { return QPointF(m + i * c, S - m - j * c); };
    if (type == 5) {  // free triangles
        const QPointF v[] = {pt(0, 0), pt(1.2, 0), pt(3, 0), pt(0.6, 1.3), pt(2.1, 1.1), pt(3, 1.6), pt(0, 2.2),
                             pt(1.4, 2.4), pt(0.4, 3), pt(2.2, 3), pt(3, 3)};
        // Each triple indexes v. The twelve triangles cover the whole square without gaps, so
        // moving or adding a node means checking this table as well.
        const int tri[][3] = {{0, 1, 3}, {1, 4, 3}, {1, 2, 4}, {2, 5, 4}, {0, 3, 6}, {3, 7, 6}, {3, 4, 7},
                              {4, 5, 7}, {6, 7, 8}, {7, 9, 8}, {7, 5, 9}, {5, 10, 9}};
        for (const auto& t : tri) {
            const QPointF poly[] = {v[t[0]], v[t[1]], v[t[2]]};
            p.drawPolygon(poly, 3);
        }
        // Back to a solid line, since dashes would break up circles of radius 1.5.
        p.setPen(QPen(QColor(200, 0, 0), 1));
        for (const QPointF& q : v) p.drawEllipse(q, 1.5, 1.5);
        return pm;
    }
    if (type == 4) {  // staggered rows of triangles: every other row of nodes shifted by half a cell
        auto rowPoints = [&](int j) {
            std::vector<double> xs;
            // Even rows get nodes at 0, 1, 2 and 3, odd rows at 0.5, 1.5 and 2.5; the small
            // tolerance keeps a node that falls on the right edge.
            for (double x = (j % 2) * 0.5; x <= n + 1e-9; x += 1.0) xs.push_back(x);
            return xs;
        };
        for (int j = 0; j <= n; ++j) {
            const auto xs = rowPoints(j);
            p.drawLine(pt(xs.front(), j), pt(xs.back(), j));
            // Nodes joined between rows lie 0.5 apart and the next ones 1.5, so the 0.6 limit
            // picks direct neighbours. Node 1 of row 0 joins 0.5 and 1.5 above it, while node 0
            // joins just 0.5. The top row has nothing above it to join.
            if (j < n)
                for (double xb : xs)
                    for (double xt : rowPoints(j + 1))
                        if (std::abs(xt - xb) < 0.6) p.drawLine(pt(xb, j), pt(xt, j + 1));
        }
        p.setPen(QPen(QColor(200, 0, 0), 1));
        for (int j = 0; j <= n; ++j)
            for (double x : rowPoints(j)) p.drawEllipse(pt(x, j), 1.5, 1.5);
        return pm;
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Pixel y grows downwards, so the upper grid row j + 1 supplies the top left corner
            // and the rectangle keeps a positive height.
            p.drawRect(QRectF(pt(i, j + 1), pt(i + 1, j)));
            // Type 1 cuts every cell from lower left to upper right and type 2 the other way. Type
            // 3 alternates like a chessboard: cell (0, 0) rises and cell (1, 0) falls. Type 0
            // keeps whole cells.
            const bool rising = type == 1 || (type == 3 && (i + j) % 2 == 0);
            if (type == 1 || type == 2 || type == 3)
                p.drawLine(rising ? pt(i, j) : pt(i + 1, j), rising ? pt(i + 1, j + 1) : pt(i, j + 1));
        }
    p.setPen(QPen(QColor(200, 0, 0), 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) p.drawEllipse(pt(i, j), 1.5, 1.5);
    return pm;
}

// Rings and rays of a polar net; with triangles every cell is cut once.
QPixmap CircularPatternPicture(bool triangles) {
    constexpr int S = 84, rings = 3, rays = 12;
    QPixmap pm(S, S);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
    const QPointF c(S / 2.0, S / 2.0);
    // R is 42 - 6 = 36, so the three rings have radii 12, 24 and 36.
    const double R = S / 2.0 - 6;
    auto at = [&](double r, int k) {
        const double a = 2 * M_PI * k / rays;
        return QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    };
    for (int j = 1; j <= rings; ++j) p.drawEllipse(c, R * j / rings, R * j / rings);
    for (int k = 0; k < rays; ++k) {
        // Rays start at the first ring, leaving the middle free for the square drawn last.
        p.drawLine(at(R / rings, k), at(R, k));
        // Each diagonal runs from ring j on ray k to ring j + 1 on the next ray. For k = 11 the
        // next ray is 12, a full turn, which lands on ray 0 without a wrap.
        if (triangles)
            for (int j = 1; j < rings; ++j) p.drawLine(at(R * j / rings, k), at(R * (j + 1) / rings, k + 1));
    }
    // The half side is 12 / 1.5 = 8, so the corners lie about 11.3 from the centre, just inside
    // the first ring.
    p.drawRect(QRectF(c.x() - R / rings / 1.5, c.y() - R / rings / 1.5, 2 * R / rings / 1.5, 2 * R / rings / 1.5));
    return pm;
}

frmGenerationType::frmGenerationType(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    setFont(f);
    setFixedSize(px(5115), px(4110));
    ClsKalder::chooseControl = false;
    setWindowTitle(u8("نوع التوليد"));
    fraElementType = new QGroupBox(u8("نوع التوليد"), this);
    place(fraElementType, 120, 120, 4845, 3375);
    group = new QButtonGroup(this);
    group->setExclusive(true);
    const int places[6][2] = {{120, 290}, {1680, 290}, {3240, 290}, {120, 1800}, {1680, 1800}, {3240, 1800}};
    for (int i = 0; i < 6; ++i) {
        OptElementType[i] = new QToolButton(fraElementType);
        OptElementType[i]->setObjectName(QStringLiteral("OptElementType%1").arg(i));
        OptElementType[i]->setCheckable(true);
        OptElementType[i]->setIcon(QIcon(GenerationPatternPicture(i)));
        // Equal to the side of the painted pictures, so the icons need no scaling.
        OptElementType[i]->setIconSize(QSize(84, 84));
        place(OptElementType[i], places[i][0], places[i][1], 1440, 1440);
        // The id is what checkedId returns on OK, where it is cast straight to
        // MeshGenerationTypes.
        group->addButton(OptElementType[i], i);
    }
    auto button = [&](const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        place(b, left, 3600, 1250, 375);
        return b;
    };
    CmdOK = button(u8("نعم"), 120);
    CmdCancel = button(u8("إلغاء الأمر"), 1680);
    cmdHelp = button(u8("تعليمات"), 3720);
    ClsKalderUi::SetRightToLeft(this);

    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    // A type outside 0 to 5 has no button and would index past OptElementType. The replacement is
    // written to MeshWork at once, so it remains even if the dialog is cancelled.
    if (enumValue(w.MeshGenerationType) > 5 || enumValue(w.MeshGenerationType) < 0)
        w.MeshGenerationType = MeshGenerationTypes::Delaunay;
    OptElementType[enumValue(w.MeshGenerationType)]->setChecked(true);

    connect(CmdOK, &QPushButton::clicked, this, [this] {
        const int chosen = group->checkedId();
        // checkedId is -1 when no button is checked; the stored type then stays as it was, but the
        // dialog is still accepted.
        if (chosen >= 0) vmesh::MeshWork().MeshGenerationType = static_cast<MeshGenerationTypes>(chosen);
        ClsKalder::chooseControl = true;
        accept();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        ClsKalder::HelpText = std::string("يتاح عدة أنواع من العناصر لتوليد شبكة العناصر المحددة للبلاطة.") + "\r" +
                              "اختار واحدة منها، ثم انقر زر ،نعم،.";
        ClsKalderUi::HelpMsg(ss(windowTitle()));
    });
}
