# Writes the manual page of veltora-batch from the tool's own help texts, so the two never differ.
#   cmake -DTOOL=path/to/veltora-batch -DOUT=veltora-batch.1 -P manpage.cmake

function(help_of out)
  execute_process(COMMAND ${TOOL} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${ARGN} --help failed: ${result}")
  endif()
  # troff: backslashes doubled, lines starting with a dot or quote kept as text.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${TOOL} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
help_of(tool_help)

# The subcommands are the lines under "Subcomandos:" in the tool's help.
string(REGEX MATCH "Subcomandos:\n([^\n]+\n)+" listing "${tool_help}")
string(REGEX MATCHALL "\n  [a-z]+" names "${listing}")

set(page ".TH VELTORA-BATCH 1 \"\" \"${version}\" \"Comandos do usuário\"
.SH NOME
veltora-batch \\- documentos de etiquetas na linha de comando, sem tela
.SH SINOPSE
.B veltora-batch
.I SUBCOMANDO
[opções] ARGUMENTOS
.br
.B veltora-batch --help | --version
.SH DESCRIÇÃO
.nf
${tool_help}.fi
.SH SUBCOMANDOS
")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  help_of(command_help ${name})
  string(APPEND page ".SS ${name}\n.nf\n${command_help}.fi\n")
endforeach()
string(APPEND page ".SH CÓDIGOS DE SAÍDA
0 feito; 1 falhou (a mensagem vai para a saída de erros); 2 argumentos errados.
.SH VEJA TAMBÉM
A ajuda do programa: ajuda/index.html na pasta do programa, que o menu \\(dqAjuda ?\\(dq do Tessaly abre.
")
file(WRITE ${OUT} "${page}")
