// A drag source for the end-to-end tests, as a file manager is one: a small
// window that starts an X drag of the files named on the command line
// (text/uri-list, one file: address a line, CR LF) when the mouse button
// goes down in it. The test moves the pointer onto the target with the
// button held and releases it there. Prints "dropped" when the target took
// the drop, "refused" when it did not; then goes on serving the dragged data
// (the target asks for it after the drop), until it is ended or ten seconds
// have passed.
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QByteArray uriList) : m_uriList(std::move(uriList))
    {
        setWindowTitle(QStringLiteral("drag source"));
        setFixedSize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), m_uriList);
        QDrag drag(this);
        drag.setMimeData(data);
        const Qt::DropAction done = drag.exec(Qt::CopyAction);
        std::puts(done == Qt::IgnoreAction ? "refused" : "dropped");
        std::fflush(stdout);
        QTimer::singleShot(10000, qApp, &QApplication::quit);
    }

private:
    QByteArray m_uriList;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QByteArray uriList;
    for (const QString& file : app.arguments().mid(1))
        uriList += QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + "\r\n";
    if (uriList.isEmpty()) {
        std::fputs("usage: drag-file FILE...\n", stderr);
        return 2;
    }
    DragSource source(uriList);
    source.move(0, 0);
    source.show();
    return app.exec();
}
