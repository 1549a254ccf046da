#pragma once
#include <QWidget>

namespace veltora {
class TDragObj;
}

// One page of the "Objeto" tab: reads an object of its kinds, checks what the user entered and
// stores it back.
class TObjectPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void Read(veltora::TDragObj &object) = 0;
    // Whether what the user entered can be stored; shows the reason and answers false otherwise.
    virtual bool Check() { return true; }
    virtual void Apply(veltora::TDragObj &object) = 0;
    // Whether "Incluir Campo" serves this page, and where its placeholder goes.
    virtual bool TakesField() const { return false; }
    virtual void InsertField(const QString &) {}
};
