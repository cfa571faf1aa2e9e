#pragma once
// The controls window headers name by pointer only: declared once here, so that
// a header holds its fields and not a list of forward declarations.
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zeko::ui {
class FlexGrid;
class Satelite;
} // namespace zeko::ui
