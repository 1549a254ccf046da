#!/usr/bin/env python3
"""Writes the sample record files "pessoas.dat" and "produtos.dat" into data/.

The records are fixed: running the script again gives the same bytes. Each field is a
code page 1252 string cut to its slot width minus one and padded with NUL bytes.
"""
import pathlib

PERSON_FIELDS = [("Nome", 51), ("Endereco", 51), ("Cidade", 26), ("Estado", 3), ("Cep", 10),
                 ("Telefone", 16), ("Campo1", 51), ("Campo2", 51), ("Campo3", 51), ("Campo4", 51)]
PRODUCT_FIELDS = [("Codigo", 31), ("Descricao", 101), ("Almoxarifado", 31), ("Familia", 31),
                  ("Sub-Familia", 31), ("Localizacao", 21), ("Campo1", 51), ("Campo2", 51),
                  ("Copias", 11)]

# Nome, Endereco, Cidade, Estado, Cep, Telefone, Campo1 (e-mail), Campo2 (cargo),
# Campo3 (empresa), Campo4 (observação)
PEOPLE = [
    ("Ana Beatriz Carvalho", "Rua das Acácias, 245", "São Paulo", "SP", "04532-010", "(11) 3045-2211",
     "ana.carvalho@exemplo.com.br", "Gerente de Compras", "Distribuidora Paulista", "Cliente desde 2018"),
    ("Antônio Ferreira Lima", "Av. Afonso Pena, 1500 - ap. 802", "Belo Horizonte", "MG", "30130-005",
     "(31) 3222-4590", "antonio.lima@exemplo.com.br", "Diretor Comercial", "Minas Embalagens", ""),
    ("Beatriz Souza Martins", "Rua XV de Novembro, 310", "Curitiba", "PR", "80020-310", "(41) 3023-7788",
     "bia.martins@exemplo.com.br", "Analista Fiscal", "Paraná Logística", "Enviar boleto por e-mail"),
    ("Bruno Henrique Rocha", "Rua Chile, 88 - sala 4", "Salvador", "BA", "40020-000", "(71) 3321-0099",
     "bruno.rocha@exemplo.com.br", "Comprador", "Bahia Atacado", ""),
    ("Camila Ribeiro dos Santos", "Av. Boa Viagem, 3200", "Recife", "PE", "51020-000", "(81) 3465-1203",
     "camila.santos@exemplo.com.br", "Coordenadora de Logística", "Nordeste Transportes", "Preferência: manhã"),
    ("Carlos Eduardo Almeida", "Rua Padre Chagas, 120", "Porto Alegre", "RS", "90570-080", "(51) 3346-8821",
     "carlos.almeida@exemplo.com.br", "Proprietário", "Almeida & Filhos", ""),
    ("Cláudia Regina Moreira", "Rua Barão do Rio Branco, 77", "Fortaleza", "CE", "60025-060", "(85) 3253-4410",
     "claudia.moreira@exemplo.com.br", "Secretária", "Colégio Iracema", "Etiquetas de correspondência"),
    ("Daniel Oliveira Pinto", "SQS 308 Bloco C ap. 204", "Brasília", "DF", "70355-030", "(61) 3244-5566",
     "daniel.pinto@exemplo.com.br", "Servidor Público", "", ""),
    ("Débora Cristina Nogueira", "Rua Marechal Deodoro, 512", "Florianópolis", "SC", "88010-020",
     "(48) 3224-9087", "debora.nogueira@exemplo.com.br", "Farmacêutica", "Farmácia Ilha", ""),
    ("Eduardo Gonçalves Teixeira", "Av. Sete de Setembro, 1020", "Manaus", "AM", "69005-140", "(92) 3633-2120",
     "eduardo.teixeira@exemplo.com.br", "Engenheiro", "Amazonas Construções", "Obra em andamento"),
    ("Fernanda Lopes Barbosa", "Rua Voluntários da Pátria, 45", "Rio de Janeiro", "RJ", "22270-000",
     "(21) 2537-6612", "fernanda.barbosa@exemplo.com.br", "Arquiteta", "Estúdio Botafogo", ""),
    ("Francisco das Chagas Sousa", "Rua Areolino de Abreu, 980", "Teresina", "PI", "64000-180",
     "(86) 3221-3344", "francisco.sousa@exemplo.com.br", "Comerciante", "Mercadinho São Francisco", ""),
    ("Gabriela Mendes Castro", "Av. Goiás, 2211", "Goiânia", "GO", "74063-010", "(62) 3212-7745",
     "gabriela.castro@exemplo.com.br", "Nutricionista", "Clínica Vida Leve", "Retorno em março"),
    ("Gustavo Araújo Freitas", "Rua João Pessoa, 150", "Natal", "RN", "59025-500", "(84) 3211-6530",
     "gustavo.freitas@exemplo.com.br", "Representante", "Potiguar Papéis", ""),
    ("Helena Vieira Campos", "Av. Presidente Vargas, 640", "Belém", "PA", "66017-000", "(91) 3224-8801",
     "helena.campos@exemplo.com.br", "Professora", "Escola Estadual Pará", ""),
    ("Igor Batista Cardoso", "Rua Duque de Caxias, 33", "Campo Grande", "MS", "79002-000", "(67) 3321-4455",
     "igor.cardoso@exemplo.com.br", "Veterinário", "Agropecuária Pantanal", "Atende fazendas"),
    ("Isabela Duarte Fonseca", "Rua Sergipe, 1105", "Londrina", "PR", "86010-360", "(43) 3323-1290",
     "isabela.fonseca@exemplo.com.br", "Advogada", "Fonseca Advocacia", ""),
    ("João Paulo Correia", "Rua Treze de Maio, 402", "Campinas", "SP", "13010-070", "(19) 3232-5567",
     "joao.correia@exemplo.com.br", "Técnico em Informática", "CampiTec", ""),
    ("Juliana Azevedo Prado", "Av. Epitácio Pessoa, 2100", "João Pessoa", "PB", "58030-001",
     "(83) 3244-0912", "juliana.prado@exemplo.com.br", "Dentista", "Odonto Tambaú", "Cartão de retorno"),
    ("Leonardo Machado Reis", "Rua Grão Pará, 260", "Cuiabá", "MT", "78005-400", "(65) 3624-7781",
     "leonardo.reis@exemplo.com.br", "Agrônomo", "Cerrado Sementes", ""),
    ("Luciana Pereira Dias", "Rua Itabaiana, 518", "Aracaju", "SE", "49010-170", "(79) 3211-2045",
     "luciana.dias@exemplo.com.br", "Enfermeira", "Hospital São José", ""),
    ("Marcelo Antunes Rezende", "Av. Jerônimo Monteiro, 1000", "Vitória", "ES", "29010-002",
     "(27) 3223-6609", "marcelo.rezende@exemplo.com.br", "Gerente Financeiro", "Capixaba Café", ""),
    ("Maria Aparecida da Silva", "Rua São Bento, 19", "São Paulo", "SP", "01011-000", "(11) 3105-4477",
     "maria.silva@exemplo.com.br", "Aposentada", "", "Mala direta anual"),
    ("Mariana Cunha Siqueira", "Rua do Sol, 231", "São Luís", "MA", "65020-590", "(98) 3232-1180",
     "mariana.siqueira@exemplo.com.br", "Jornalista", "Diário Maranhense", ""),
    ("Natália Borges Queiroz", "Av. Dom Severino, 1733", "Teresina", "PI", "64049-370", "(86) 3233-5092",
     "natalia.queiroz@exemplo.com.br", "Psicóloga", "", ""),
    ("Otávio Monteiro Brandão", "Rua Santa Rita Durão, 1143", "Belo Horizonte", "MG", "30140-111",
     "(31) 3281-6600", "otavio.brandao@exemplo.com.br", "Contador", "Brandão Contabilidade", ""),
    ("Patrícia Farias Coelho", "Rua Senador Dantas, 75 - 12º andar", "Rio de Janeiro", "RJ", "20031-204",
     "(21) 2240-3318", "patricia.coelho@exemplo.com.br", "Assistente Jurídica", "Coelho & Associados", ""),
    ("Paulo Roberto Guimarães", "Av. Getúlio Vargas, 1830", "Feira de Santana", "BA", "44025-010",
     "(75) 3221-4002", "paulo.guimaraes@exemplo.com.br", "Motorista", "Expresso Sertão", ""),
    ("Rafael Tavares Moura", "Rua Hermann Blumenau, 401", "Blumenau", "SC", "89010-000", "(47) 3322-1876",
     "rafael.moura@exemplo.com.br", "Supervisor de Produção", "Têxtil Vale do Itajaí", ""),
    ("Renata Lacerda Pacheco", "Av. Amazonas, 55", "Uberlândia", "MG", "38400-028", "(34) 3214-9921",
     "renata.pacheco@exemplo.com.br", "Médica", "Clínica Triângulo", "Consultório 3"),
    ("Ricardo Nunes Sampaio", "Rua Sete de Setembro, 987", "Porto Velho", "RO", "76801-096",
     "(69) 3224-5530", "ricardo.sampaio@exemplo.com.br", "Eletricista", "", ""),
    ("Sandra Helena Xavier", "Rua Floriano Peixoto, 620", "Maceió", "AL", "57020-050", "(82) 3326-7140",
     "sandra.xavier@exemplo.com.br", "Costureira", "Ateliê Xavier", ""),
    ("Sérgio Augusto Bastos", "Av. Ceará, 2890", "Rio Branco", "AC", "69907-000", "(68) 3224-0871",
     "sergio.bastos@exemplo.com.br", "Pecuarista", "Fazenda Boa Esperança", ""),
    ("Tatiane Ramos Vasconcelos", "Rua Cândido Mendes, 154", "Macapá", "AP", "68900-100", "(96) 3222-6634",
     "tatiane.vasconcelos@exemplo.com.br", "Bibliotecária", "Biblioteca Pública", ""),
    ("Vanessa Falcão Rodrigues", "Av. Ville Roy, 3440", "Boa Vista", "RR", "69301-000", "(95) 3224-1190",
     "vanessa.rodrigues@exemplo.com.br", "Administradora", "Roraima Serviços", ""),
    ("Vinícius Barros Peixoto", "Quadra 104 Sul, Rua SE 5, lote 12", "Palmas", "TO", "77020-016",
     "(63) 3215-4478", "vinicius.peixoto@exemplo.com.br", "Topógrafo", "Geo Tocantins", "Entregar na obra"),
]

# Codigo (EAN-13 with its check digit), Descricao, Almoxarifado, Familia, Sub-Familia, Localizacao,
# Campo1 (unidade), Campo2 (preço), Copias
PRODUCTS = [
    ("789100010001", "Arroz Agulhinha Tipo 1 5 kg", "Central", "Alimentos", "Grãos", "A-01-01", "Fardo 6 un", "R$ 27,90", "6"),
    ("789100010002", "Feijão Carioca Tipo 1 1 kg", "Central", "Alimentos", "Grãos", "A-01-02", "Fardo 10 un", "R$ 8,49", "10"),
    ("789100010003", "Açúcar Cristal 5 kg", "Central", "Alimentos", "Açúcares", "A-02-01", "Fardo 6 un", "R$ 21,50", "6"),
    ("789100010004", "Café Torrado e Moído 500 g", "Central", "Alimentos", "Bebidas Quentes", "A-03-04", "Caixa 20 un", "R$ 17,80", "20"),
    ("789100010005", "Farinha de Mandioca Torrada 1 kg", "Central", "Alimentos", "Farinhas", "A-02-03", "Fardo 12 un", "R$ 7,25", "12"),
    ("789100010006", "Óleo de Soja 900 ml", "Central", "Alimentos", "Óleos", "A-04-01", "Caixa 20 un", "R$ 6,99", "20"),
    ("789100010007", "Macarrão Espaguete nº 8 500 g", "Central", "Alimentos", "Massas", "A-05-02", "Fardo 20 un", "R$ 4,29", "1"),
    ("789100010008", "Leite Integral UHT 1 l", "Frios", "Laticínios", "Leites", "F-01-01", "Caixa 12 un", "R$ 4,89", "12"),
    ("789100010009", "Queijo Minas Frescal 500 g", "Frios", "Laticínios", "Queijos", "F-02-03", "Peça", "R$ 22,40", "2"),
    ("789100010010", "Requeijão Cremoso 200 g", "Frios", "Laticínios", "Cremes", "F-02-05", "Caixa 24 un", "R$ 8,90", "3"),
    ("789100010011", "Manteiga com Sal 200 g", "Frios", "Laticínios", "Manteigas", "F-03-01", "Caixa 24 un", "R$ 11,75", ""),
    ("789100010012", "Pão de Queijo Congelado 1 kg", "Frios", "Congelados", "Salgados", "F-05-02", "Caixa 10 un", "R$ 19,90", "10"),
    ("789100010013", "Detergente Líquido Neutro 500 ml", "Limpeza", "Limpeza", "Cozinha", "L-01-01", "Caixa 24 un", "R$ 2,59", "24"),
    ("789100010014", "Sabão em Pó 1 kg", "Limpeza", "Limpeza", "Roupas", "L-01-04", "Caixa 20 un", "R$ 13,90", "5"),
    ("789100010015", "Água Sanitária 2 l", "Limpeza", "Limpeza", "Desinfetantes", "L-02-02", "Caixa 6 un", "R$ 5,49", "6"),
    ("789100010016", "Esponja Dupla Face (pacote com 4)", "Limpeza", "Limpeza", "Utensílios", "L-03-01", "Pacote", "R$ 6,20", "1"),
    ("789100010017", "Papel Higiênico Folha Dupla 12 rolos", "Limpeza", "Higiene", "Papéis", "L-04-01", "Fardo 4 un", "R$ 18,90", "4"),
    ("789100010018", "Sabonete em Barra Erva-Doce 90 g", "Higiene", "Higiene", "Sabonetes", "H-01-02", "Caixa 72 un", "R$ 2,19", "12"),
    ("789100010019", "Creme Dental Menta 90 g", "Higiene", "Higiene", "Bucal", "H-02-01", "Caixa 48 un", "R$ 3,99", "12"),
    ("789100010020", "Xampu Anticaspa 400 ml", "Higiene", "Higiene", "Cabelos", "H-03-03", "Caixa 12 un", "R$ 15,90", "3"),
    ("789100010021", "Caderno Universitário 10 Matérias", "Papelaria", "Escritório", "Cadernos", "P-01-01", "Pacote 5 un", "R$ 24,90", "5"),
    ("789100010022", "Caneta Esferográfica Azul (caixa c/ 50)", "Papelaria", "Escritório", "Escrita", "P-02-01", "Caixa", "R$ 39,00", "1"),
    ("789100010023", "Papel Sulfite A4 75 g/m² (resma)", "Papelaria", "Escritório", "Papéis", "P-03-01", "Caixa 10 resmas", "R$ 29,90", "10"),
    ("789100010024", "Etiqueta Adesiva 25,4 x 66,7 mm (100 folhas)", "Papelaria", "Escritório", "Etiquetas", "P-03-05", "Caixa", "R$ 64,50", "2"),
    ("789100010025", "Grampeador de Mesa 26/6", "Papelaria", "Escritório", "Acessórios", "P-04-02", "Unidade", "R$ 32,00", "1"),
    ("789100010026", "Parafuso Sextavado 1/4\" x 2\" (cento)", "Ferragens", "Ferragens", "Fixação", "M-01-03", "Caixa", "R$ 18,60", "3"),
    ("789100010027", "Fita Isolante 19 mm x 20 m", "Ferragens", "Elétrica", "Fitas", "M-02-01", "Caixa 10 un", "R$ 6,80", "10"),
    ("789100010028", "Lâmpada LED Bulbo 9 W Branca", "Ferragens", "Elétrica", "Iluminação", "M-02-04", "Caixa 10 un", "R$ 9,90", "10"),
    ("789100010029", "Tomada Dupla 10 A Padrão Brasileiro", "Ferragens", "Elétrica", "Tomadas", "M-02-06", "Caixa 20 un", "R$ 12,40", "4"),
    ("789100010030", "Chave de Fenda 1/4\" x 6\"", "Ferragens", "Ferramentas", "Manuais", "M-03-01", "Unidade", "R$ 14,90", "1"),
    ("789100010031", "Cimento CP II 50 kg", "Pátio", "Construção", "Cimentos", "E-01-01", "Saco", "R$ 36,90", "1"),
    ("789100010032", "Tinta Acrílica Branco Neve 18 l", "Pátio", "Construção", "Tintas", "E-02-03", "Lata", "R$ 289,00", "2"),
    ("789100010033", "Guaraná em Lata 350 ml", "Bebidas", "Bebidas", "Refrigerantes", "B-01-01", "Fardo 12 un", "R$ 3,29", "12"),
    ("789100010034", "Água Mineral sem Gás 1,5 l", "Bebidas", "Bebidas", "Águas", "B-01-03", "Fardo 6 un", "R$ 2,49", "6"),
    ("789100010035", "Suco de Caju Concentrado 500 ml", "Bebidas", "Bebidas", "Sucos", "B-02-02", "Caixa 12 un", "R$ 6,90", "12"),
    ("789100010036", "Cachaça Artesanal 700 ml", "Bebidas", "Bebidas", "Destilados", "B-03-01", "Caixa 6 un", "R$ 45,00", "abc"),
]


def ean13(code12):
    total = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(code12))
    return code12 + str((10 - total % 10) % 10)


def record(fields, values):
    out = bytearray()
    for (name, width), value in zip(fields, values):
        data = value.encode("cp1252")
        if len(data) > width - 1:
            raise ValueError(f"{name} too long: {value!r}")
        out += data + bytes(width - len(data))
    return bytes(out)


def main():
    data = pathlib.Path(__file__).resolve().parents[2] / "data"
    data.mkdir(exist_ok=True)
    people = b"KVPE\0\0" + b"".join(record(PERSON_FIELDS, p) for p in PEOPLE)
    products = b"KVPR2\0" + b"".join(record(PRODUCT_FIELDS, (ean13(p[0]),) + p[1:]) for p in PRODUCTS)
    assert len(people) == 6 + 361 * len(PEOPLE) and len(products) == 6 + 359 * len(PRODUCTS)
    (data / "pessoas.dat").write_bytes(people)
    (data / "produtos.dat").write_bytes(products)


if __name__ == "__main__":
    main()
