SELECT `a` # x
; /*! 1 */