// The perspective projection (kit_projection.h).
#include "platform/kit/kit_projection.h"

#include <cmath>

HRESULT MakeProjectionMatrix(D3DMATRIX& matrix, FLOAT fov, FLOAT aspect, FLOAT nearPlane, FLOAT farPlane) {
  if (std::fabs(farPlane - nearPlane) < 0.01f) return E_INVALIDARG;
  if (std::fabs(std::sin(fov / 2)) < 0.01f) return E_INVALIDARG;
  const float h = std::cos(fov / 2) / std::sin(fov / 2);
  // Maps depth to 0..1 after the division by w = z. With near 1 and far 101, q is 1.01: z = 1
  // gives 0, z = 101 gives (102.01 - 1.01) / 101 = 1.
  const float q = farPlane / (farPlane - nearPlane);
  matrix = D3DMATRIX{};
  matrix._11 = aspect * h;
  matrix._22 = h;
  matrix._33 = q;
  matrix._34 = 1.0f;
  matrix._43 = -q * nearPlane;
  return S_OK;
}
