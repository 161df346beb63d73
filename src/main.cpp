#include "window/form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form1 form;
    if (!form.fontFileOpened())
        return 1;
    form.show();
    return app.exec();
}
