/*
 * Turns a closed tab's page into a floating window and reports a newly current page by its widget,
 * staying silent when no tab is left.
 */
#include "ImgBase.h"

ImgBase::ImgBase(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    // The form's placeholder pages: the tab widget starts empty.
    delete tab;
    delete tab_2;
    tab = tab_2 = nullptr;
    connect(ImgBaseTab, &QTabWidget::tabCloseRequested, this, &ImgBase::closeTab);
    connect(ImgBaseTab, &QTabWidget::currentChanged, this, &ImgBase::currentChanged0);
}

void ImgBase::setCurrentWidget(QWidget* w)
{
    ImgBaseTab->setCurrentWidget(w);
}

QWidget* ImgBase::currentWidget() const
{
    return ImgBaseTab->currentWidget();
}

void ImgBase::closeTab(int idx)
{
    QWidget* page = ImgBaseTab->widget(idx);
    if (!page)
        return;
    ImgBaseTab->removeTab(idx);
    // Changing window flags hides a widget, and removeTab has hidden the page too, so show must
    // come last.
    page->setWindowFlag(Qt::Window, true);
    page->show();
}

void ImgBase::currentChanged0(int idx)
{
    if (idx < 0)
        return;
    ImgBaseTab->widget(idx)->show();
    emit currentChanged(ImgBaseTab->currentWidget());
}
