#pragma once
#include <QWidget>

class QLabel;

// The start-up window shown while the designer library loads; it hides itself as soon as
// another window takes the activation.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QLabel *Label1;
    QLabel *Label2;
    QPixmap FPicture;
};
