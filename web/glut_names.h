// Renames the program's GLUT calls to the page's own (force-included after softgl/gl_layer.h):
// each lands in web/glut_*.cpp, on the canvas and the page's own events. The freeglut extensions
// the program calls are declared in web/include/GL/freeglut.h.
#pragma once

#define glutInit web_glutInit
#define glutInitDisplayMode web_glutInitDisplayMode
#define glutInitWindowSize web_glutInitWindowSize
#define glutInitWindowPosition web_glutInitWindowPosition
#define glutCreateWindow web_glutCreateWindow
#define glutSetWindowTitle web_glutSetWindowTitle
#define glutDisplayFunc web_glutDisplayFunc
#define glutIdleFunc web_glutIdleFunc
#define glutReshapeFunc web_glutReshapeFunc
#define glutKeyboardFunc web_glutKeyboardFunc
#define glutSpecialFunc web_glutSpecialFunc
#define glutMouseFunc web_glutMouseFunc
#define glutMotionFunc web_glutMotionFunc
#define glutPassiveMotionFunc web_glutPassiveMotionFunc
#define glutMainLoop web_glutMainLoop
#define glutPostRedisplay web_glutPostRedisplay
#define glutSwapBuffers web_glutSwapBuffers
#define glutGet web_glutGet
#define glutGetModifiers web_glutGetModifiers
#define glutSetCursor web_glutSetCursor
#define glutWarpPointer web_glutWarpPointer
#define glutFullScreen web_glutFullScreen
#define glutCreateMenu web_glutCreateMenu
#define glutAddMenuEntry web_glutAddMenuEntry
#define glutAttachMenu web_glutAttachMenu
#define glutReshapeWindow web_glutReshapeWindow
#define glutLeaveFullScreen web_glutLeaveFullScreen
#define glutSetOption web_glutSetOption
#define glutIgnoreKeyRepeat web_glutIgnoreKeyRepeat
#define glutKeyboardUpFunc web_glutKeyboardUpFunc
#define glutSpecialUpFunc web_glutSpecialUpFunc
