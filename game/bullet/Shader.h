// A pooled colour effect bound to one display node: a drawing program of its own that turns the
// node's texture colours about the grey axis by a hue angle, scales them by the node's opacity
// and, while the white flag is 1, draws the node as a flat light silhouette (a boss's hit flash).
//
// Life: free in the pool (no node) -> bound by ShaderManager::getShader (the node's program is
// saved; the node draws exactly as before) -> flashing while white is 1 (own program on the
// node) and normal while it is not (saved program back) -> returned (node forgotten, hue 0).
// Returning does not restore the node's program: return an effect only when its node is going
// away or is not flashing.
#pragma once

#include "bullet/Pool.h"
#include "engine/base/Ref.h"

namespace engine {
class GLProgram;
class Node;
struct Uniform;
}  // namespace engine

// The colour rotation about the grey axis (1, 1, 1) by `hue` radians, acting on row vectors.
void hueMatrix(float mat[3][3], float hue);
// Multiplies all nine elements by `alpha`.
void premultiplyAlpha(float mat[3][3], float alpha);
// Rotations about the colour axes, from a sine and a cosine.
void xRotateMat(float mat[3][3], float rs, float rc);
void yRotateMat(float mat[3][3], float rs, float rc);
void zRotateMat(float mat[3][3], float rs, float rc);
// c = b x a; c may be b.
void matrixMult(const float a[3][3], const float b[3][3], float c[3][3]);
// The fragment program text (uniforms "u_hue", "u_alpha", "u_white").
const char* colorRotationShaderBody();

class Shader : public PoolObj {
public:
    static constexpr const char* kUniformHue = "u_hue";
    static constexpr const char* kUniformAlpha = "u_alpha";
    static constexpr const char* kUniformWhite = "u_white";

    // Compiles the effect's own program.
    Shader();
    ~Shader() override;

    void InitByPool() override;
    void ReleaseByPool() override;
    // Matrix, then alpha.
    virtual void updateColor();

    void setNode(engine::Node* node) { boundNode = node; }
    engine::Node* getNode() const { return boundNode; }
    // Saves the node's program and sets the uniforms; the node keeps drawing as before.
    void initShader();

    void setHue(float radians);
    float getHue() const { return hue; }
    // The node's displayed opacity in [0, 1].
    float getAlpha() const;
    // 1 flashes the node; any other value puts its saved program back.
    void setWhite(int white);
    int getWhite() const { return white; }

    void updateColorMatrix();
    void updateAlpha();
    void updateWhite();

    const char* shaderBody() const { return colorRotationShaderBody(); }
    // Uploads the current colour matrix while the node is drawn.
    void hueUniformCallback(engine::GLProgram* program, engine::Uniform* uniform);

    const float (&getColorMatrix() const)[3][3] { return colorMatrix; }
    engine::GLProgram* getOwnProgram() const { return ownProgram.get(); }
    engine::GLProgram* getSavedProgram() const { return savedProgram.get(); }

private:
    void buildProgram();

    float hue = 0.f;
    float colorMatrix[3][3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};
    engine::Node* boundNode = nullptr;  // not owned
    engine::RefPtr<engine::GLProgram> ownProgram;
    engine::RefPtr<engine::GLProgram> savedProgram;
    int white = 0;
};
