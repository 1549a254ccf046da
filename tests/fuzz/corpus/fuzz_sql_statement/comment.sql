SELECT a, 'x;y', "c" FROM t -- fim
