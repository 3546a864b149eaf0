#pragma once

// Registers the user-interface components with their designer fields, the methods data files
// may call and the properties clips may animate ("CanvasGroup.alpha", "Image.color.a",
// "Image.fillAmount", "Text.color.a", "RectTransform.anchoredPosition.x" and ".y",
// "RectTransform.sizeDelta.x" and ".y"), after the drawing components (RegisterRenderComponents).
void RegisterUIComponents();
