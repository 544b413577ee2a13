#include "AddInfo.h"

#include <algorithm>
#include <cmath>

namespace {

bool isFinitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool isFiniteRect(const QRectF& r)
{
    return isFinitePoint(r.topLeft()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// Point and rectangle items hold finite coordinates only; areas hold pixels.
bool isFinite(const AddInfo& item)
{
    if (item.points)
        return std::all_of(item.points->begin(), item.points->end(), isFinitePoint);
    if (item.regions)
        return std::all_of(item.regions->begin(), item.regions->end(), isFiniteRect);
    return !item.region || isFiniteRect(*item.region);
}

} // namespace

AddInfo::AddInfo(int type, const QString& name) : type(type), name(name)
{
    switch (type) {
    case POINTS:
        payload = points = new QList<QPointF>;
        break;
    case REGIONS:
        payload = regions = new QList<QRectF>;
        break;
    case REGIONS2:
        payload = areas = new ConcAreas;
        break;
    case REGION:
        payload = region = new QRectF(0, 0, 0, 0);
        break;
    default:
        break;
    }
}

AddInfo::~AddInfo()
{
    delete points;
    delete regions;
    delete areas;
    delete region;
}

AddInfo* AddInfo::clone() const
{
    AddInfo* copy = new AddInfo(type, name);
    if (points)
        *copy->points = *points;
    if (regions)
        *copy->regions = *regions;
    if (areas)
        *copy->areas = *areas;
    if (region)
        *copy->region = *region;
    return copy;
}

bool AddInfo::operator==(const AddInfo& other) const
{
    if (type != other.type)
        return false;
    // QList equality compares element by element with QPointF's and QRectF's
    // fuzzy operator==.
    switch (type) {
    case POINTS:
        return *points == *other.points;
    case REGIONS:
        return *regions == *other.regions;
    case REGIONS2:
        return areas == other.areas;
    case REGION:
        return *region == *other.region;
    default:
        return false;
    }
}

QList<AddInfo*>& addAddInfo(QList<AddInfo*>& list, AddInfo* item)
{
    // An item already held is left alone: deleting it would leave the list dangling.
    if (!item || list.contains(item))
        return list;
    // NaN never compares equal: such an item would be added again each time.
    if (!isFinite(*item)) {
        delete item;
        return list;
    }
    for (const AddInfo* held : std::as_const(list)) {
        if (*held == *item) {
            delete item;
            return list;
        }
    }
    list.append(item);
    return list;
}
