#pragma once
#include <QObject>
#include <functional>

class QWidget;

namespace veltora {

// F1 anywhere in the program, and the help buttons of its dialogs: asks for the guide's page
// about the window or dialog that has the focus (the contents page where the guide has none),
// with the widget the help window should belong to (the modal dialog in front, which would
// otherwise block it).
class TContextHelp : public QObject {
    Q_OBJECT
public:
    using Show = std::function<void(const QString &target, QWidget *owner)>;

    // Watches the whole application's keys while it exists; designer is the designer window,
    // whose own page is the drawing chapter.
    TContextHelp(QWidget *designer, Show show);
    ~TContextHelp() override;

    // The guide's page for widget: the first of it and its parents that the guide describes.
    QString PageFor(const QWidget *widget) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *FDesigner;
    Show FShow;
};

}  // namespace veltora
