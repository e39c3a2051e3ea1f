#include "scene.h"

#include <GL/glu.h>

#include "effect_state.h"

namespace {

const GLfloat LightAmbient[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat LightDiffuse[] = {1.0f, 1.0f, 1.0f, 0.0f};
const GLfloat LightPosition[] = {0.0f, 0.0f, -5.0f, 1.0f};

void SetUpFixedState() {
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.5f, 0.5f, 1.0f);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glClearDepth(1.0);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
}

void SetUpLighting() {
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glLightfv(GL_LIGHT1, GL_AMBIENT, LightAmbient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, LightDiffuse);
  glEnable(GL_LIGHT1);
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
}

void SendVertex(const WaveGrid& grid, int row, int column) {
  const int i = GridIndex(row, column);
  glTexCoord2f(TextureCoordinate(column), TextureCoordinate(row));
  glVertex3f(grid.GridX[i], grid.GridY[i], grid.GridZ[i]);
}

// Corners A (r, c), B (r+1, c), C (r+1, c+1), D (r, c+1): clockwise seen from the front.
void SendQuad(const WaveGrid& grid, int row, int column) {
  const int a = GridIndex(row, column);
  const int b = GridIndex(row + 1, column);
  const int c = GridIndex(row + 1, column + 1);
  const Normal3f normal =
      ComputeFaceNormal(grid.GridX[a], grid.GridY[a], grid.GridZ[a], grid.GridX[b], grid.GridY[b],
                        grid.GridZ[b], grid.GridX[c], grid.GridY[c], grid.GridZ[c]);
  glNormal3f(normal.x, normal.y, normal.z);
  SendVertex(grid, row, column);
  SendVertex(grid, row + 1, column);
  SendVertex(grid, row + 1, column + 1);
  SendVertex(grid, row, column + 1);
}

// Viewport and a 45-degree perspective for a view of the given pixel size.
void ProjectInto(int x, int y, int width, int height) {
  glViewport(x, y, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, static_cast<GLdouble>(width) / static_cast<GLdouble>(height), 0.1, 1000.0);
  glMatrixMode(GL_MODELVIEW);
}

// The sheet at its current spin, with the heights already computed.
void DrawSheet(const WaveGrid& grid, const WaveAnimation& animation) {
  glLoadIdentity();
  glLightfv(GL_LIGHT1, GL_POSITION, LightPosition);
  glTranslatef(0.0f, 0.0f, -14.5f);
  glRotatef(animation.SpinAngle, 0.0f, 1.0f, 0.0f);
  glRotatef(animation.SpinAngle, 1.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  for (int row = 0; row < GridSize - 1; ++row) {
    for (int column = 0; column < GridSize - 1; ++column) SendQuad(grid, row, column);
  }
  glEnd();
}

// Each monitor's window in turn, with its own size and texture, the
// primary's last: only that swap waits for the refresh, so a frame waits
// once however many monitors there are. The context ends current on the
// primary's window, as between frames.
void RenderFrameOnEveryMonitor() {
  const WaveAnimation animation = AnimationToDraw(Effect.animation);
  ComputeHeights(Effect.grid, animation);
  const size_t count = Effect.monitorWindows.size();
  const size_t primary = Effect.layout.primaryView;
  for (size_t k = 1; k <= count; ++k) {
    const size_t i = (primary + k) % count;
    const MonitorWindow& monitorWindow = Effect.monitorWindows[i];
    wglMakeCurrent(monitorWindow.deviceContext, Effect.renderingContext);
    ProjectInto(0, 0, monitorWindow.width, monitorWindow.height);
    if (i < Effect.MonitorTextures.size()) glBindTexture(GL_TEXTURE_2D, Effect.MonitorTextures[i]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSheet(Effect.grid, animation);
    if (Effect.swapInterval != nullptr) Effect.swapInterval(i == primary ? 1 : 0);
    SwapBuffers(monitorWindow.deviceContext);
  }
}

}  // namespace

void SetUpScene() {
  SetUpFixedState();
  SetUpLighting();
  SetUpGrid(Effect.grid);
}

void SetProjection(int width, int height) { ProjectInto(0, 0, width, height); }

void DrawFrame() {
  const WaveAnimation animation = AnimationToDraw(Effect.animation);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ComputeHeights(Effect.grid, animation);
  DrawSheet(Effect.grid, animation);
}

void RenderFrame() {
  if (Effect.monitorWindows.empty()) {
    DrawFrame();
    SwapBuffers(Effect.deviceContext);
    return;
  }
  RenderFrameOnEveryMonitor();
}
