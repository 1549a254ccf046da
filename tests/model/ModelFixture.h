/*
 * Test fixture for the document model. RecordingSurface keeps every outline, passed mouse action,
 * geometry and guide list that the object manager sends it, so tests can inspect them. ModelTest
 * sets the screen scale and builds an editable TObjectManager on that surface before each test,
 * and adds helpers to create rectangles and change the label size. The surface is declared before
 * the manager, so it is destroyed after the manager that points to it.
 */
#pragma once
#include "designer/model/TDragObj.h"
#include "designer/model/TObjKind.h"
#include "designer/model/TObjectManager.h"
#include "designer/model/TScreenMetrics.h"
#include "designer/model/TSurface.h"
#include "designer/printing/TLayoutManager.h"

#include <gtest/gtest.h>
#include <map>

// A surface that records what the document asks of it.
class RecordingSurface : public veltora::TSurface {
public:
    // Outlines are keyed by owner, so a second outline from the same owner replaces the first, and
    // hiding removes only that owner's entry.
    void ShowOutline(const void *owner, const QPolygon &points, bool) override { outlines[owner] = points; }
    void HideOutline(const void *owner) override { outlines.erase(owner); }
    void PassMouse(veltora::TMouseAction action, QPoint pos, Qt::KeyboardModifiers) override {
        passed.push_back({action, pos});
    }
    void SetGeometry(const QRect &rect) override { geometry = rect; }
    veltora::TGridSettings SnapSettings() const override { return grid; }
    void ShowGuides(const std::vector<QLine> &lines) override { guides = lines; }
    // Before any SetGeometry this is (0, 0), the corner of an empty QRect.
    QPoint Position() const override { return geometry.topLeft(); }

    std::map<const void *, QPolygon> outlines;
    std::vector<std::pair<veltora::TMouseAction, QPoint>> passed;
    QRect geometry;
    veltora::TGridSettings grid;
    std::vector<QLine> guides;
};

// An editable document at 4 pixels per millimetre (so 1 pixel is 25/100 mm at 100 %).
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale is global, so it is set again here before the manager exists; every test then
        // starts at 4 px/mm, even after one that changed it.
        veltora::TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
        manager = std::make_unique<veltora::TObjectManager>(&surface);
        manager->SetEditable(true);
    }

    veltora::TDragObj *rect(int x, int y, int w, int h) {
        // Coordinates are pixels at the current zoom: at 100 % an x of 8 is 2 mm, stored as 200
        // hundredths.
        return manager->CreateObject(veltora::okRectangle, QRect(x, y, w, h), QString(), false);
    }

    // The label size of the document's layout, announced as the layout announces its changes.
    void setLabelSize(double widthMm, double heightMm) {
        manager->Layout().LabelWidth = widthMm;
        manager->Layout().LabelHeight = heightMm;
        // Changed is called only after both fields are set, so whatever follows the change sees
        // the new width and height together; the surface is resized by it.
        manager->Layout().Changed();
    }

    RecordingSurface surface;
    std::unique_ptr<veltora::TObjectManager> manager;
};
