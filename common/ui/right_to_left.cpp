// Right-to-left mirroring of forms.
#include <QAbstractScrollArea>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QWidget>

#include "common/ui/kalder_ui.h"

namespace {

const char* const kMirroredProperty = "kalderMirrored";

// Plain containers whose children sit at fixed places (no layout).
bool isPlainContainer(const QWidget* w) {
    if (w->layout() || qobject_cast<const QAbstractScrollArea*>(w)) return false;
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return cls == "QWidget" || cls == "QFrame" || cls == "QGroupBox" || cls == "QDialog" || w->isWindow();
}

// Children placed by hand move to the mirror place inside their container;
// laid-out children are mirrored by the layout direction itself.
void mirrorPlaces(QWidget* container) {
    const bool plain = isPlainContainer(container);
    for (QObject* o : container->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow()) continue;
        if (plain) child->move(container->width() - child->x() - child->width(), child->y());
        // The inner parts of compound widgets are their own business.
        const QString cls = QString::fromLatin1(child->metaObject()->className());
        if (cls == "QWidget" || cls == "QFrame" || cls == "QGroupBox") mirrorPlaces(child);
    }
}

}  // namespace

void BasGlobal::MirrorFormRightToLeft(QWidget* frm) {
    if (!frm) return;
    // Mirroring is done once: a second call changes nothing.
    if (frm->property(kMirroredProperty).toBool()) return;
    frm->setProperty(kMirroredProperty, true);
    mirrorPlaces(frm);
    frm->setLayoutDirection(Qt::RightToLeft);
    frm->update();
}

void ClsKalderUi::SetRightToLeft(QWidget* frm) { BasGlobal::MirrorFormRightToLeft(frm); }
