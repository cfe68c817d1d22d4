#pragma once

// Forward declarations of the UI types, for headers that only hold Ref<...> members.
namespace engine {
class Canvas;
class CanvasScaler;
class CanvasGroup;
class Graphic;
class Image;
class RawImage;
class Text;
class Outline;
class Camera;
class Button;
class Selectable;
class ScrollRect;
class Mask;
class RectMask2D;
class LayoutElement;
class LayoutGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
class InputField;
class Dropdown;
class UILineRenderer;
class GraphicRaycaster;
} // namespace engine
