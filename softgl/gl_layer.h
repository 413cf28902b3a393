// Renames the program's GL and GLU calls to the layer's own (force-included).
#pragma once

// A build that draws on the processor includes this ahead of every source of the program, so the
// sources stay as they are: each GL and GLU call below lands in softgl/gl_entry.cpp (onto the
// layer's state and a back end) or softgl/glu_layer.cpp. The native build that runs the scene
// this way draws nothing and opens no window.

// OpenGL 1.1 as the program uses it
#define glBegin softgl_glBegin
#define glEnd softgl_glEnd
#define glVertex2i softgl_glVertex2i
#define glVertex2f softgl_glVertex2f
#define glVertex3f softgl_glVertex3f
#define glVertex3d softgl_glVertex3d
#define glNormal3f softgl_glNormal3f
#define glTexCoord2f softgl_glTexCoord2f
#define glColor3f softgl_glColor3f
#define glColor4f softgl_glColor4f
#define glColor4fv softgl_glColor4fv
#define glColor3fv softgl_glColor3fv
#define glColor4ub softgl_glColor4ub
#define glVertex3fv softgl_glVertex3fv
#define glNormal3fv softgl_glNormal3fv
#define glTexCoord2fv softgl_glTexCoord2fv
#define glNewList softgl_glNewList
#define glEndList softgl_glEndList
#define glCallList softgl_glCallList
#define glGenLists softgl_glGenLists
#define glIsList softgl_glIsList
#define glMatrixMode softgl_glMatrixMode
#define glLoadIdentity softgl_glLoadIdentity
#define glPushMatrix softgl_glPushMatrix
#define glPopMatrix softgl_glPopMatrix
#define glTranslatef softgl_glTranslatef
#define glTranslated softgl_glTranslated
#define glRotatef softgl_glRotatef
#define glRotated softgl_glRotated
#define glScalef softgl_glScalef
#define glScaled softgl_glScaled
#define glMultMatrixf softgl_glMultMatrixf
#define glLoadMatrixf softgl_glLoadMatrixf
#define glOrtho softgl_glOrtho
#define glFrustum softgl_glFrustum
#define glEnable softgl_glEnable
#define glDisable softgl_glDisable
#define glIsEnabled softgl_glIsEnabled
#define glGetIntegerv softgl_glGetIntegerv
#define glGetFloatv softgl_glGetFloatv
#define glGetError softgl_glGetError
#define glMaterialfv softgl_glMaterialfv
#define glMaterialf softgl_glMaterialf
#define glLightfv softgl_glLightfv
#define glLightf softgl_glLightf
#define glLightModeli softgl_glLightModeli
#define glLightModelfv softgl_glLightModelfv
#define glTexEnvf softgl_glTexEnvf
#define glTexEnvi softgl_glTexEnvi
#define glShadeModel softgl_glShadeModel
#define glPolygonMode softgl_glPolygonMode
#define glCullFace softgl_glCullFace
#define glFrontFace softgl_glFrontFace
#define glAlphaFunc softgl_glAlphaFunc
#define glBlendFunc softgl_glBlendFunc
#define glDepthFunc softgl_glDepthFunc
#define glDepthMask softgl_glDepthMask
#define glClearColor softgl_glClearColor
#define glClearDepth softgl_glClearDepth
#define glClear softgl_glClear
#define glViewport softgl_glViewport
#define glScissor softgl_glScissor
#define glLineWidth softgl_glLineWidth
#define glHint softgl_glHint
#define glBindTexture softgl_glBindTexture
#define glGenTextures softgl_glGenTextures
#define glDeleteTextures softgl_glDeleteTextures
#define glTexImage2D softgl_glTexImage2D
#define glTexParameteri softgl_glTexParameteri
#define glPixelStorei softgl_glPixelStorei
#define glReadPixels softgl_glReadPixels
#define glFinish softgl_glFinish
#define glFlush softgl_glFlush
#define glRenderMode softgl_glRenderMode
#define glPushAttrib softgl_glPushAttrib
#define glPopAttrib softgl_glPopAttrib
#define glPushClientAttrib softgl_glPushClientAttrib
#define glPopClientAttrib softgl_glPopClientAttrib
#define glDepthRange softgl_glDepthRange
#define glRecti softgl_glRecti
#define glFeedbackBuffer softgl_glFeedbackBuffer
#define glPassThrough softgl_glPassThrough

// GLU
#define gluPerspective softgl_gluPerspective
#define gluLookAt softgl_gluLookAt
#define gluOrtho2D softgl_gluOrtho2D
#define gluBuild2DMipmaps softgl_gluBuild2DMipmaps
#define gluNewQuadric softgl_gluNewQuadric
#define gluDeleteQuadric softgl_gluDeleteQuadric
#define gluQuadricDrawStyle softgl_gluQuadricDrawStyle
#define gluQuadricNormals softgl_gluQuadricNormals
#define gluCylinder softgl_gluCylinder
