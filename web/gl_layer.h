// Renames the program's GL, GLU and GLUT calls to the browser layer's own (force-included).
#pragma once

// The browser build (and the native build that runs the scene on the layer's core) includes this
// ahead of every source of the program, so the sources stay as they are: each call below lands in
// web/gl_entry.cpp (onto the core in web/core/ and a back end), web/glu_layer.cpp or
// web/glut_layer.cpp. The page draws with WebGL 2 and the page's own events; the native build of
// the core draws nothing.

// OpenGL 1.1 as the program uses it
#define glBegin web_glBegin
// No parameter list is given, so the name is replaced wherever it stands: in a call, where its
// address is taken, and in the prototypes of a GL header included afterwards, which then declare
// the web_ name with the same signature.
#define glEnd web_glEnd
#define glVertex2i web_glVertex2i
#define glVertex2f web_glVertex2f
#define glVertex3f web_glVertex3f
#define glVertex3d web_glVertex3d
#define glNormal3f web_glNormal3f
#define glTexCoord2f web_glTexCoord2f
#define glColor3f web_glColor3f
#define glColor4f web_glColor4f
#define glColor4fv web_glColor4fv
#define glColor3fv web_glColor3fv
#define glColor4ub web_glColor4ub
// The preprocessor matches whole names, so the glVertex3f line leaves glVertex3fv alone; each
// suffixed variant needs its own line.
#define glVertex3fv web_glVertex3fv
#define glNormal3fv web_glNormal3fv
#define glTexCoord2fv web_glTexCoord2fv
#define glNewList web_glNewList
#define glEndList web_glEndList
#define glCallList web_glCallList
#define glGenLists web_glGenLists
#define glIsList web_glIsList
#define glMatrixMode web_glMatrixMode
#define glLoadIdentity web_glLoadIdentity
#define glPushMatrix web_glPushMatrix
#define glPopMatrix web_glPopMatrix
#define glTranslatef web_glTranslatef
#define glTranslated web_glTranslated
#define glRotatef web_glRotatef
#define glRotated web_glRotated
#define glScalef web_glScalef
#define glScaled web_glScaled
#define glMultMatrixf web_glMultMatrixf
#define glLoadMatrixf web_glLoadMatrixf
#define glOrtho web_glOrtho
#define glFrustum web_glFrustum
#define glEnable web_glEnable
#define glDisable web_glDisable
#define glIsEnabled web_glIsEnabled
#define glGetIntegerv web_glGetIntegerv
#define glGetFloatv web_glGetFloatv
#define glGetError web_glGetError
#define glMaterialfv web_glMaterialfv
#define glMaterialf web_glMaterialf
#define glLightfv web_glLightfv
#define glLightf web_glLightf
#define glLightModeli web_glLightModeli
#define glLightModelfv web_glLightModelfv
#define glTexEnvf web_glTexEnvf
#define glTexEnvi web_glTexEnvi
#define glShadeModel web_glShadeModel
#define glPolygonMode web_glPolygonMode
#define glCullFace web_glCullFace
#define glFrontFace web_glFrontFace
#define glAlphaFunc web_glAlphaFunc
#define glBlendFunc web_glBlendFunc
#define glDepthFunc web_glDepthFunc
#define glDepthMask web_glDepthMask
#define glClearColor web_glClearColor
#define glClearDepth web_glClearDepth
#define glClear web_glClear
#define glViewport web_glViewport
#define glScissor web_glScissor
#define glLineWidth web_glLineWidth
#define glHint web_glHint
#define glBindTexture web_glBindTexture
#define glGenTextures web_glGenTextures
#define glDeleteTextures web_glDeleteTextures
#define glTexImage2D web_glTexImage2D
#define glTexParameteri web_glTexParameteri
#define glPixelStorei web_glPixelStorei
#define glReadPixels web_glReadPixels
#define glFinish web_glFinish
#define glFlush web_glFlush
#define glRenderMode web_glRenderMode
#define glPushAttrib web_glPushAttrib
#define glPopAttrib web_glPopAttrib
#define glPushClientAttrib web_glPushClientAttrib
#define glPopClientAttrib web_glPopClientAttrib
#define glDepthRange web_glDepthRange
#define glRecti web_glRecti
#define glFeedbackBuffer web_glFeedbackBuffer
#define glPassThrough web_glPassThrough

// GLU
#define gluPerspective web_gluPerspective
#define gluLookAt web_gluLookAt
#define gluOrtho2D web_gluOrtho2D
#define gluBuild2DMipmaps web_gluBuild2DMipmaps
#define gluNewQuadric web_gluNewQuadric
#define gluDeleteQuadric web_gluDeleteQuadric
#define gluQuadricDrawStyle web_gluQuadricDrawStyle
#define gluQuadricNormals web_gluQuadricNormals
#define gluCylinder web_gluCylinder

// GLUT
#define glutInit web_glutInit
// The mode is only stored, and window creation turns its depth, stencil and multisample bits into
// context attributes, so it must be set before glutCreateWindow.
#define glutInitDisplayMode web_glutInitDisplayMode
// The requested size is ignored: the window measures the canvas's CSS size times the device pixel
// ratio, rounded, so 801 wide at 1.25 gives 1001.
#define glutInitWindowSize web_glutInitWindowSize
#define glutInitWindowPosition web_glutInitWindowPosition
// This makes the WebGL context current and then starts the back end, so it has to come before
// drawing calls. If no context can be had, the program exits with status 1.
#define glutCreateWindow web_glutCreateWindow
#define glutSetWindowTitle web_glutSetWindowTitle
#define glutDisplayFunc web_glutDisplayFunc
// Runs once a frame ahead of the display callback. With ticks held at 3 it runs three times before
// the loop starts, and ordinary frames then skip it.
#define glutIdleFunc web_glutIdleFunc
#define glutReshapeFunc web_glutReshapeFunc
#define glutKeyboardFunc web_glutKeyboardFunc
#define glutSpecialFunc web_glutSpecialFunc
#define glutMouseFunc web_glutMouseFunc
#define glutMotionFunc web_glutMotionFunc
#define glutPassiveMotionFunc web_glutPassiveMotionFunc
// Does not return: the browser calls the frame function from here on, so cleanup belongs in an
// atexit handler.
#define glutMainLoop web_glutMainLoop
// Only sets a flag, so several calls within one frame cost one draw. The flag is cleared before
// display runs, so a call made inside display asks for the next frame.
#define glutPostRedisplay web_glutPostRedisplay
#define glutSwapBuffers web_glutSwapBuffers
#define glutGet web_glutGet
#define glutGetModifiers web_glutGetModifiers
#define glutSetCursor web_glutSetCursor
// After a warp to 400, 300, a locked move of 5, -2 is reported as 405, 298.
#define glutWarpPointer web_glutWarpPointer
#define glutFullScreen web_glutFullScreen
#define glutCreateMenu web_glutCreateMenu
#define glutAddMenuEntry web_glutAddMenuEntry
// A press of the attached button opens the menu and never reaches the mouse callback.
#define glutAttachMenu web_glutAttachMenu
#define glutReshapeWindow web_glutReshapeWindow
#define glutLeaveFullScreen web_glutLeaveFullScreen
// Affects presses only: a held key's first press and its release are still delivered.
#define glutIgnoreKeyRepeat web_glutIgnoreKeyRepeat
#define glutKeyboardUpFunc web_glutKeyboardUpFunc
#define glutSpecialUpFunc web_glutSpecialUpFunc
