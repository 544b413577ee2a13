#pragma once
// Items attached to an image: points, rectangles, concentration areas or one
// rectangle. The type names are the keywords of the 2dData ADD_INFO lines.
#include "ConcArea.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

enum AddInfoType { POINTS = 1, REGIONS = 2, REGIONS2 = 3, REGION = 4 };

// Owns its payload; created with new and owned by the list that holds it.
struct AddInfo {
    int type;
    void* payload = nullptr; // whichever payload the type has; null outside 1-4
    QList<QPointF>* points = nullptr;
    QList<QRectF>* regions = nullptr;
    ConcAreas* areas = nullptr;
    QRectF* region = nullptr;
    QString name;

    AddInfo(int type, const QString& name);
    ~AddInfo();
    AddInfo(const AddInfo&) = delete;
    AddInfo& operator=(const AddInfo&) = delete;

    AddInfo* clone() const;
    // Same type and payload by Qt's fuzzy QPointF/QRectF equality; REGIONS2
    // only when both share one ConcAreas object. Names are not compared.
    bool operator==(const AddInfo& other) const;
};

// Appends item unless an equal one is already in the list or it holds a
// coordinate that is not finite; an unadded item is deleted, so the caller
// must not use the pointer afterwards.
QList<AddInfo*>& addAddInfo(QList<AddInfo*>& list, AddInfo* item);
