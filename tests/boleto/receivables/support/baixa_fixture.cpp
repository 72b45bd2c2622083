/*
 * Prepares the database and the files that the settlement tests run on, then runs a settlement and
 * collects its outcome. SetUp empties the tables, creates the two work tables and adds the account
 * CC1 of bank 237; the helpers then add accounts, receivables and work rows by plain SQL. Return
 * files go to the temporary folder, and a test passes file name, folder and account to
 * TentarBaixa. The work tables carry the machine code "a0" in their names, so the code set in
 * SetUp and those names have to change together.
 */
#include "support/baixa_fixture.h"

#include "support/boleto_teste.h"

#include "boleto/engine/texto_cnab.h"
#include "core/db/activity_log.h"
#include "core/session/globais.h"

#include <QFile>

void BaixaRetornoTest::SetUp()
{
    ZefraTest::SetUp();
    // When the base set-up skips the test, SetUp goes no further, since the statements below need
    // the database that the base prepares.
    if (IsSkipped())
        return;
    tabelasVazias({"recpag", "conta", "banco", "contador", "empresa", "remessaboleto"});
    // This code is the suffix of tempboletoa0 and marcaa0 below, and trabalho() writes to the
    // first of them by its full name.
    CodigoMaquina = "a0";
    NomeUsuario = "SUPERVISOR";
    const QString tmp = db->name() + "tmp";
    db->exec(
        "create table " + tmp +
        ".tempboletoa0 (recno int auto_increment primary key, datadocumento date, datavencimento date, "
        "valorprevisto double(16,4), documento varchar(20), complemento blob, instrucao blob, clienteconta "
        "varchar(20), cliente varchar(60), numerodocumento varchar(30), nf varchar(10))");
    db->exec("create table " + tmp +
             ".marcaa0 (recno int auto_increment primary key, documento varchar(20))");
    // The table was emptied above, so this leaves exactly one row, made of the columns' defaults.
    db->exec("insert into contador () values ()");
    conta("CC1", "237", "BRADESCO");
}

void BaixaRetornoTest::conta(const QString& clienteConta, const QString& codigoBanco,
                             const QString& nomeBanco)
{
    db->exec("insert into banco (codigo,descricao,instrucao) values ('" + codigoBanco + "','" + nomeBanco +
             "','Não receber após o vencimento')");
    db->exec(
        "insert into empresa (descricao,endereco,bairro,cep,siglaestado,telefone) values ('LOJA','Rua A, 1',"
        "'Centro','01310100','SP','1133334444')");
    db->exec(
        "insert into conta (clienteconta,nomebanco,nomecedente,cpfcnpj,agencia,numeroconta,codigocedente,"
        "empresa) values ('" +
        clienteConta + "','" + nomeBanco +
        "','FARMACIA ZEFRA','11222333000181','0123-4','0012345-6','123','LOJA')");
}

QString BaixaRetornoTest::receber(const QString& numero, double previsto, const QString& conta,
                                  const QString& tipo)
{
    // The four texts are replaced in one pass, and %1 stands in three places: number 77 gives
    // CLIENTE 77, DOC77 and numerodocumento 77. The amount is written with four decimals, so
    // 123.45 goes in as 123.4500.
    db->exec(
        QString(
            "insert into recpag (empresa,cliente,documento,tipo,valorprevisto,clienteconta,numerodocumento,"
            "datavencimento) values ('LOJA','CLIENTE %1','DOC%1','%2',%3,'%4','%1','2025-03-31')")
            .arg(numero, tipo, QString::number(previsto, 'f', 4), conta));
    // Takes the new row by its highest recno, which holds as long as recno grows with each insert
    // and nothing else inserts in between.
    return value("select max(recno) from recpag");
}

void BaixaRetornoTest::trabalho(const QString& documento, const QString& conta, const QDate& vencimento,
                                const QString& valor)
{
    // The value goes in without quotes, so its text must be an SQL number with a point, such as
    // 150.5. The document also serves as the boleto number and as part of the client's name.
    db->exec("insert into " + db->name() +
             "tmp.tempboletoa0 (documento,datadocumento,datavencimento,valorprevisto,clienteconta,cliente,"
             "numerodocumento) values ('" +
             documento + "','2025-03-01','" + vencimento.toString(Qt::ISODate) + "'," + valor + ",'" + conta +
             "','CLIENTE " + documento + "','" + documento + "')");
}

QString BaixaRetornoTest::arquivo(const QStringList& conteudo, const QString& nome)
{
    // Opening for writing truncates, so a second file of the same name replaces the first. The
    // last line gets its CR LF too, and the bare name is returned because the settlement takes the
    // folder apart from it.
    QFile f(pasta.filePath(nome));
    f.open(QIODevice::WriteOnly);
    f.write(boleto::ParaWindows1252(conteudo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return nome;
}

QStringList BaixaRetornoTest::linhas(const QString& sql)
{
    std::unique_ptr<Connection> c = db->connect();
    QStringList out;
    const ResultSet resultado = c->query(sql);
    for (const auto& row : resultado.rows) {
        QStringList cells;
        // A binary column's text is turned back into its bytes and read as UTF-8, so the bytes C3
        // A3 come out as ã. A null cell becomes the word null, which keeps the number of cells per
        // row.
        for (size_t i = 0; i < row.size(); ++i)
            cells << (resultado.columns[i].binary && row[i] ? QString::fromUtf8(row[i]->toLatin1())
                                                            : row[i].value_or("null"));
        out << cells.join('|');
    }
    return out;
}

QStringList BaixaRetornoTest::logsDaBaixa()
{
    const QString tabela = NomeTabelaLogDe(DataHoje());
    // The log table is named after the day and may not exist yet; selecting from it would then
    // fail, so no table counts as no log rows.
    if (value("select count(*) from information_schema.tables where table_schema='" + db->name() +
              "' and table_name='" + tabela + "'") == "0")
        return {};
    return linhas("select detalhe from " + tabela +
                  " where operacao='Baixa Banco Automática' order by recno");
}

QStringList Retorno237(const std::vector<TituloRetorno237>& titulos)
{
    QStringList l{Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                              {27, QStringLiteral("00000000000000000123")},
                              {47, QStringLiteral("FARMACIA ZEFRA")},
                              {77, QStringLiteral("237")},
                              {95, QStringLiteral("070325")},
                              {109, QStringLiteral("00042")}})};
    // The occurrence and its date share one text from 109, two characters and then six. A received
    // value of 12345 becomes 0000000012345 and is written twice, at 153 to 165 after the due date
    // and at 254 to 266 before the interest.
    for (const TituloRetorno237& t : titulos)
        l << Linha(400, {{1, QStringLiteral("10211222333000181")},
                         {22, QStringLiteral("0090012300123456")},
                         {71, boleto::PadEsquerda(t.nossoNumero, 11) + QStringLiteral("P")},
                         {109, t.ocorrencia + (t.dataOcorrencia.isEmpty() ? QStringLiteral("000000")
                                                                          : t.dataOcorrencia)},
                         {147, QStringLiteral("310325") + boleto::ZerosEsquerda(t.recebido, 13)},
                         {176, boleto::ZerosEsquerda(t.tarifa, 13)},
                         {254, boleto::ZerosEsquerda(t.recebido, 13) + boleto::ZerosEsquerda(t.juros, 13)},
                         {296, t.dataCredito.isEmpty() ? QStringLiteral("000000") : t.dataCredito},
                         {319, QStringLiteral("00")}});
    l << Linha(400, {{1, QStringLiteral("9")}});
    return l;
}

BaixaRetornoTest::BaixaPorDuasContas BaixaRetornoTest::baixarPorDuasContas(
    const QString& daConta, const QString& outra, const QString& codigoBanco, const QString& nomeBanco,
    const QString& numero, const std::function<QStringList(const QString&)>& retorno,
    const CamposDoArquivo& campos)
{
    conta(daConta, codigoBanco, nomeBanco);
    // The second account is inserted directly because conta() would add the same bank and the
    // company LOJA once more.
    db->exec("insert into conta (clienteconta,nomebanco,nomecedente,cpfcnpj,agencia,numeroconta,"
             "codigocedente,empresa) values ('" +
             outra + "','" + nomeBanco +
             "','FARMACIA ZEFRA','11222333000181','0987-1','0054321-0','777','LOJA')");
    BaixaPorDuasContas r;
    r.daOutra = receber(numero, 123.45, outra);
    r.doArquivo = receber(numero, 123.45, daConta);
    QStringList linhasDoArquivo = retorno(numero);
    for (const auto& [linha, posicao, texto] : campos)
        linhasDoArquivo[linha].replace(posicao - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
    ParametrosBaixaRetorno parametros;
    r.arquivo = parametros.arquivo = arquivo(linhasDoArquivo, daConta + QStringLiteral(".ret"));
    parametros.pasta = pasta.path();
    parametros.conta = outra;
    // Both runs share one database and one file, so the second run meets whatever the first one
    // changed. That is why the order is fixed and both outcomes are kept.
    r.pelaOutra = TentarBaixa(parametros);
    parametros.conta = daConta;
    r.pelaConta = TentarBaixa(parametros);
    return r;
}

DesfechoBaixa TentarBaixa(const ParametrosBaixaRetorno& p)
{
    // The outcome is declared before the settlement, which writes its report into it. The count is
    // read after the catch, so a refused run gives its report and count as well; an exception of
    // another kind goes on to the test.
    DesfechoBaixa d;
    TZEDiBoleto boleto;
    TBaixaRetornoBanco baixa(boleto, p, d.relatorio);
    try {
        baixa.executar();
    } catch (const BoletoError& e) {
        d.recusa = e.Mensagem();
    }
    d.baixados = baixa.baixados();
    return d;
}
