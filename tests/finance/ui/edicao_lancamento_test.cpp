#include "financeiro_fixture.h"

#include "finance/campos_lancamento.h"

#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

namespace {

// The one entry of the table: an open payable of ACME, with the columns a case changes (SQL
// assignments, each after a comma). Returns its recno.
QString InserirLancamento(TestDatabase& db, const QString& colunas)
{
    db.exec("delete from recpag");
    db.exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datadocumento,"
            "datavencimento,clienteconta,tipolancamento,conciliado,documentoauxiliar,numerodocumento,"
            "numeroprotocolo) values ('1','LOJA','ACME','P1',100,0,'2024-06-01','2024-06-20','CAIXA',"
            "'NORMAL','NÃO','','','')");
    if (!colunas.isEmpty())
        db.exec("update recpag set " + colunas.mid(1));
    return db.value("select recno from recpag");
}

} // namespace

// What stops an edit before it starts: the parts an apportionment made, a reconciled entry without
// the right, the screen's Alterar not available, and the question on a reconciled entry, which
// only "NAO" turns down.
TEST_F(FinanceiroTest, EdicaoRecusadaAntesDeComecar)
{
    struct Caso
    {
        const char* nome;
        const char* colunas;
        bool direitoConciliado;
        bool alterar;
        const char* resposta; // the answer to the question, or "" for none asked
        const char* mensagem; // the refusal, or "" when the edit goes on
    };
    const Caso casos[] = {
        {"ParteDoRateioAutomatico", ",tipolancamento='DISTRIBUIDO',documentoauxiliar='RTA-00001/a0'", true,
         true, "", "só pode ser alterado pelo ditribuidor que o originou"},
        {"ParteDoRateioManual", ",tipolancamento='DISTRIBUIDO',numerodocumento='Ref: 12'", true, true, "",
         "será necessário desfazer o rateio"},
        {"ConciliadoSemDireito", ",conciliado='SIM',valorreal=100,datapagamento='2024-06-10'", false, true,
         "", "você não tem direito a alterar lançamentos conciliados"},
        {"AlterarIndisponivel", "", true, false, "", "você não tem direito a alterar este arquivo"},
        {"ConciliadoRecusado", ",conciliado='SIM',valorreal=100,datapagamento='2024-06-10'", true, true,
         "NAO", "você tem certeza de que quer alterar um lançamento conciliado"},
        {"ConciliadoConfirmado", ",conciliado='SIM',valorreal=100,datapagamento='2024-06-10'", true, true,
         "SIM", ""},
        // A question closed without an answer is no "NAO": the edit goes on.
        {"ConciliadoSemResposta", ",conciliado='SIM',valorreal=100,datapagamento='2024-06-10'", true, true,
         "-", ""},
        {"Normal", "", false, true, "", ""},
    };
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        InserirLancamento(*db, QString::fromUtf8(c.colunas));
        EstadoVariaveis().ListaDireitos = direitos;
        if (c.direitoConciliado)
            EstadoVariaveis().ListaDireitos << "cpralterarconciliado";
        TelaTeste tela;
        tela.alterar = c.alterar;
        auto arq = modulo(tela);
        abrir(*arq);
        Dataset& ds = arq->RecPag;
        if (*c.resposta)
            mensagens->answer(c.resposta == QString("-") ? QString() : QString::fromLatin1(c.resposta));
        const int antes = mensagens->count();
        const bool recusada = *c.mensagem && QString(c.resposta) != "SIM" && QString(c.resposta) != "-";
        if (recusada) {
            EXPECT_THROW(ds.edit(), SilentAbort);
            EXPECT_EQ(ds.state(), Dataset::State::Browse);
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
            EXPECT_TRUE(mensagens->last().text.startsWith("ANA "));
        } else {
            ds.edit();
            EXPECT_EQ(ds.state(), Dataset::State::Edit);
            EXPECT_EQ(mensagens->count(), antes + (*c.resposta ? 1 : 0));
            ds.cancel();
        }
        EXPECT_EQ(tela.cancelamentos, QString(c.nome) == "AlterarIndisponivel" ? 1 : 0);
    }
}

// While the reconcile button is enabled, a linked entry keeps every field but those its link lets
// change: a pair's account, reconciliation and values (the values only while the other entry of
// the pair is not reconciled), a distribution's costs, account, form, number, payment and due
// date, an instalment set's costs, account and form; an entry whose difference was posted keeps
// its values. Without the button, the reconciliation of a stored entry does not change.
TEST_F(FinanceiroTest, CamposQueUmLancamentoVinculadoDeixaMudar)
{
    struct Caso
    {
        const char* nome;
        const char* colunas;
        bool conciliarHabilitado;
        const char* campo;
        const char* texto;
        const char* recusa; // "" when the change is taken
        bool cancela;       // the refusal takes the edit back
    };
    const char* par = ",documentoauxiliar='DOC-9',tipo='3',valorreal=100,datapagamento='2024-06-10'";
    const char* distribuicao = ",documentoauxiliar='DT-00000004/a0'";
    const char* parcelas = ",documentoauxiliar='DT-00000005/a0{M}'";
    const QString diferenca = "difrença entre os valores";
    const QString especifico = "não é permitido alterar esse campo nesse evento específico";
    const Caso casos[] = {
        {"DiferencaLancadaGuardaOPrevisto", ",numeroprotocolo='D'", true, "VALORPREVISTO", "120,00", "",
         false},
        {"DocMudaValor", par, true, "VALORPREVISTO", "120,00", "", false},
        {"DocMudaConta", par, true, "Clienteconta", "BANCO", "", false},
        {"DocNaoMudaCliente", par, true, "Cliente", "OUTRO", "", true},
        {"DocComAssociadoConciliadoNaoMudaValor", par, true, "VALORREAL", "90,00", "", true},
        {"DistribuicaoMudaVencimento", distribuicao, true, "DATAVENCIMENTO", "25/06/2024", "", false},
        {"DistribuicaoNaoMudaEmpresa", distribuicao, true, "Empresa", "FILIAL", "", true},
        {"ParcelasMudaForma", parcelas, true, "Formapagamento", "DINHEIRO", "", false},
        {"ParcelasNaoMudaVencimento", parcelas, true, "DATAVENCIMENTO", "25/06/2024", "", true},
        {"SemConciliarNaoConcilia", "", false, "Conciliado", "SIM", "você não tem direito a conciliar conta",
         true},
        {"SemConciliarMudaOResto", "", false, "Cliente", "OUTRO", "", false},
    };
    EstadoVariaveis().ListaDireitos << "cprmudavalorpagar";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString recno = InserirLancamento(*db, QString::fromUtf8(c.colunas));
        const QString nome = c.nome;
        // The other entry of the pair; reconciled in the one case that needs it.
        if (nome.startsWith("Doc"))
            db->exec(QString("insert into recpag (tipo,empresa,documentoauxiliar,valorprevisto,valorreal,"
                             "conciliado) values ('4','LOJA','DOC-9',100,100,'%1')")
                         .arg(nome == "DocComAssociadoConciliadoNaoMudaValor" ? "SIM" : "NÃO"));
        TelaTeste tela;
        tela.conciliado = c.conciliarHabilitado;
        auto arq = modulo(tela);
        abrir(*arq, "recno=" + recno);
        Dataset& ds = arq->RecPag;
        ds.edit();
        const QString antes = ds.fieldByName(c.campo).asString();
        const int mensagensAntes = mensagens->count();
        QString esperada = QString::fromUtf8(c.recusa);
        if (nome == "DiferencaLancadaGuardaOPrevisto")
            esperada = diferenca;
        else if (c.cancela && esperada.isEmpty())
            esperada = nome == "DocComAssociadoConciliadoNaoMudaValor"
                           ? "o documento associado a esse doc está conciliado"
                           : especifico;
        if (esperada.isEmpty()) {
            ds.fieldByName(c.campo).setAsString(QString::fromUtf8(c.texto));
            EXPECT_EQ(mensagens->count(), mensagensAntes);
            EXPECT_NE(ds.fieldByName(c.campo).asString(), antes);
            continue;
        }
        EXPECT_THROW(ds.fieldByName(c.campo).setAsString(QString::fromUtf8(c.texto)), SilentAbort);
        EXPECT_TRUE(mensagens->saw(esperada)) << mensagens->last().text.toStdString();
        EXPECT_EQ(ds.fieldByName(c.campo).asString(), antes);
        // The difference's refusal leaves the row in edit; the others take the edit back and
        // read the list again.
        EXPECT_EQ(tela.cancelamentos, c.cancela ? 1 : 0);
        EXPECT_EQ(tela.atualizacoes, c.cancela ? 1 : 0);
    }
}

// The texts typed into the dates and values of an entry: a blank payment date clears the payment,
// a payment date fills an open entry's paid value, a paid value sets or clears the payment date, a
// date that is no date is refused and left empty, and a value of an existing entry needs the
// kind's right while a new entry's is taken freely.
TEST_F(FinanceiroTest, TextosDigitadosNasDatasEValores)
{
    const QString recno = InserirLancamento(*db, {});
    TelaTeste tela;
    auto arq = modulo(tela);
    abrir(*arq);
    Dataset& ds = arq->RecPag;
    ds.edit();
    ds.fieldByName("DATAPAGAMENTO").setAsString("10/06/2024");
    EXPECT_EQ(ds.fieldByName("DATAPAGAMENTO").asDate(), QDate(2024, 6, 10));
    EXPECT_DOUBLE_EQ(ds.fieldByName("VALORREAL").asFloat(), 100);
    ds.fieldByName("DATAPAGAMENTO").setAsString(" ");
    EXPECT_TRUE(ds.fieldByName("DATAPAGAMENTO").isNull());
    EXPECT_DOUBLE_EQ(ds.fieldByName("VALORREAL").asFloat(), 0);
    ds.fieldByName("VALORREAL").setAsString("40,00");
    EXPECT_EQ(ds.fieldByName("DATAPAGAMENTO").asDate(), Hoje);
    ds.fieldByName("VALORREAL").setAsString("0");
    EXPECT_TRUE(ds.fieldByName("DATAPAGAMENTO").isNull());
    for (const char* campo : {"DATAVENCIMENTO", "DATAPAGAMENTO"}) {
        SCOPED_TRACE(campo);
        ds.fieldByName(campo).setAsString("31/02/2024");
        EXPECT_TRUE(mensagens->last().text.endsWith(", Data Invalida !!!"));
        EXPECT_TRUE(ds.fieldByName(campo).isNull());
    }
    ds.cancel();

    // The planned value of an entry on the kind's screen, by the right of each kind.
    struct Caso
    {
        const char* tipo;
        const char* campo;
        const char* direito;
        const char* recusa;
    };
    const Caso casos[] = {
        {"1", "VALORPREVISTO", "cprmudavalorpagar", " Você não tem Direito a Alterar o Valor a Pagar"},
        {"3", "VALORPREVISTO", "cprmudavalorpago",
         " Você não tem Direito a Alterar o Valor de um Evento já Pago"},
        {"2", "VALORPREVISTO", "cprmudavalorreceber", " Você não tem Direito a Alterar o Valor a Receber"},
        {"4", "VALORPREVISTO", "cprmudavalorrecebido",
         " Você não tem Direito a Alterar o Valor de um evento já Recebido"},
        {"5", "VALORPREVISTO", "cprcomissaopagaralteravalor",
         " Você não tem Direito a Alterar o Valor a Receber"},
        {"4", "VALORREAL", "cprmudavalorrecebido",
         " Você não tem Direito a Alterar o Valor de um evento já Recebido"},
        {"6", "VALORREAL", "cprcomissaopagasalteravalor",
         " Você não tem Direito a Alterar o Valor de um evento já Recebido"},
    };
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    for (const Caso& c : casos) {
        for (const bool comDireito : {false, true}) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(c.tipo, c.campo).arg(comDireito).toStdString());
            EstadoVariaveis().ListaDireitos = direitos;
            if (comDireito)
                EstadoVariaveis().ListaDireitos << c.direito;
            tela.tipoTela = c.tipo;
            abrir(*arq, "recno=" + recno);
            ds.edit();
            const int antes = mensagens->count();
            ds.fieldByName(c.campo).setAsString("70,00");
            if (comDireito) {
                EXPECT_EQ(mensagens->count(), antes);
                EXPECT_DOUBLE_EQ(ds.fieldByName(c.campo).asFloat(), 70);
            } else {
                ASSERT_EQ(mensagens->count(), antes + 1);
                EXPECT_EQ(mensagens->last().text,
                          "ANA" + QString::fromUtf8(c.recusa) + ", operação Abortada !!!");
                EXPECT_DOUBLE_EQ(ds.fieldByName(c.campo).asFloat(),
                                 QString(c.campo) == "VALORREAL" ? 0 : 100);
            }
            ds.cancel();
            // A new entry's value is taken without the right.
            EstadoVariaveis().ListaDireitos = direitos;
            abrir(*arq, "false");
            arq->guardaInclusao = false;
            tela.grade = false;
            ds.append();
            ds.fieldByName(c.campo).setAsString("70,00");
            EXPECT_DOUBLE_EQ(ds.fieldByName(c.campo).asFloat(), 70);
            ds.cancel();
        }
    }
}

// A document number that another document issued (a sale, a service order, production, a sale's
// invoice) is not renamed while that document stands; a number already in use is renamed only
// when the user confirms the duplicate.
TEST_F(FinanceiroTest, DocumentoVinculadoNaoMudaDeNumero)
{
    struct Caso
    {
        const char* nome;
        const char* documento;
        const char* documentoDe; // the statement that makes the other document, or ""
        const char* recusa;
    };
    const Caso casos[] = {
        {"Venda", "VC-00000000001-F01", "insert into venda (numero,tipo) values ('VC-00000000001','V')",
         "Vinculado a uma Movimentação de Estoque"},
        {"VendaCancelada", "VC-00000000001-F01",
         "insert into venda (numero,tipo) values ('VC-00000000001','C')", ""},
        {"OrdemDeServico", "OS-00000000002-F01", "insert into os (numero) values ('OS-00000000002')",
         "Vinculado a uma Ordem de Serviço"},
        {"Producao", "OP-00000000003-F02", "insert into producao (numero) values ('OP-00000000003')",
         "vinculado a uma ordem de produção"},
        {"NotaDaVenda", "000123-F01", "insert into venda (numero,nf,tipo) values ('VC-9','000123','V')",
         "vinculado a uma Nota Fiscal na Movimentação de Estoque"},
        {"Livre", "P1", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        db->exec("delete from os");
        db->exec("delete from producao");
        InserirLancamento(*db, QString(",documento='%1'").arg(c.documento));
        if (*c.documentoDe)
            db->exec(c.documentoDe);
        TelaTeste tela;
        auto arq = modulo(tela);
        abrir(*arq);
        Dataset& ds = arq->RecPag;
        ds.edit();
        if (*c.recusa) {
            EXPECT_THROW(ds.fieldByName("Documento").setAsString("NOVO"), SilentAbort);
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.recusa)));
            EXPECT_EQ(ds.fieldByName("Documento").asString(), c.documento);
        } else {
            ds.fieldByName("Documento").setAsString("NOVO");
            EXPECT_EQ(ds.fieldByName("Documento").asString(), "NOVO");
        }
        ds.cancel();
    }
    // A number in use: kept unless the duplicate is confirmed.
    db->exec("insert into recpag (tipo,documento,valorprevisto) values ('1','P7',10)");
    TelaTeste tela;
    auto arq = modulo(tela);
    abrir(*arq, "documento='P1'");
    Dataset& ds = arq->RecPag;
    ds.edit();
    mensagens->answer("NAO");
    ds.fieldByName("Documento").setAsString("P7");
    EXPECT_TRUE(mensagens->last().text.endsWith(", Número de Documento já existe, confirma duplicação ?"));
    EXPECT_EQ(ds.fieldByName("Documento").asString(), "P1");
    mensagens->answer("SIM");
    ds.fieldByName("Documento").setAsString("P7");
    EXPECT_EQ(ds.fieldByName("Documento").asString(), "P7");
}

// The hints of the current entry: the kind it moves to at the next post, replaced for an open entry
// by its due date's (late, due today, due in more than 30 days), a receivable given up on the
// receivables' list; the undo hints of the apportionment and distribution buttons by their rights;
// the uploaded document's button only when the entry has one.
TEST_F(FinanceiroTest, DicasDoLancamentoAtual)
{
    struct Caso
    {
        const char* nome;
        const char* tela;
        const char* colunas;
        const char* dica;
    };
    const Caso casos[] = {
        {"PagarPago", "1", ",valorreal=50,datapagamento='2024-06-10'",
         "Documento Será Transferido para Contas Pagas."},
        {"ReceberPago", "2", ",valorreal=50,datapagamento='2024-06-10'",
         "Documento Será Transferido para Contas Recebidas."},
        {"PagaSemValor", "3", ",datavencimento='2024-06-22'",
         "Documento Será Transferido para Contas a Pagar."},
        {"RecebidaAtrasada", "4", ",datavencimento='2024-06-11'",
         "Atenção. Documento Está com Atraso na Execução !!!"},
        {"ComissaoPaga", "5", ",valorreal=50,datapagamento='2024-06-10'",
         "Documento Será Transferido para Comissões Pagas."},
        {"ComissaoPagaEmTrintaEUmDias", "6", ",datavencimento='2024-07-13'",
         "Documento a Vencer com mais de 30 dias !!!"},
        {"ComissaoPagaEmTrintaDias", "6", ",datavencimento='2024-07-12'",
         "Documento Será Transferido para Comissões a Pagar."},
        {"VenceHoje", "1", ",datavencimento='2024-06-12'", "Atenção. Documento Vence Hoje !!!"},
        {"EmTrintaDias", "1", ",datavencimento='2024-07-12'", ""},
        {"Perdido", "2", ",tipo='8',datavencimento='2024-06-20'",
         "Documento Será Transferido para Fundos Perdidos."},
        {"SemValorPrevisto", "1", ",valorprevisto=0", "anterior"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString recno = InserirLancamento(*db, QString::fromUtf8(c.colunas));
        TelaTeste tela;
        tela.tipoTela = c.tela;
        tela.status3 = "anterior";
        auto arq = modulo(tela);
        abrir(*arq, "recno=" + recno);
        arq->RecPagAfterScroll(arq->RecPag);
        EXPECT_EQ(tela.status3.toStdString(), std::string(c.dica));
    }

    struct Botoes
    {
        const char* colunas;
        bool direitos;
        const char* rateio;
        const char* distribuir;
        bool documento;
    };
    const Botoes botoes[] = {
        {",tipolancamento='DISTRIBUIDOR',documentoauxiliar='RTA-00001/a0',docftp='p1.pdf'", true,
         "Desfazer Rateio", "Distribuir valores (Alt + U)", true},
        {",tipolancamento='DISTRIBUIDOR',documentoauxiliar='RT-00002/a0'", false, "Rateio",
         "Distribuir valores (Alt + U)", false},
        {",tipolancamento='DISTRIBUIDO',documentoauxiliar='DT-00000003/a0{M}'", true, "Rateio",
         "Desfazer distribuir valores (Alt + U)", false},
        {",tipolancamento='DISTRIBUIDO',documentoauxiliar='DT-00000003/a0{M}'", false, "Rateio",
         "Distribuir valores (Alt + U)", false},
    };
    for (const Botoes& b : botoes) {
        SCOPED_TRACE(b.colunas);
        const QString recno = InserirLancamento(*db, QString::fromUtf8(b.colunas));
        TelaTeste tela;
        auto arq = modulo(tela);
        arq->direitoDesfazerRateio = b.direitos;
        arq->direitoDesfazerDistribuir = b.direitos;
        abrir(*arq, "recno=" + recno);
        arq->RecPagAfterScroll(arq->RecPag);
        EXPECT_EQ(tela.dicaRateio, b.rateio);
        EXPECT_EQ(tela.dicaDistribuir, b.distribuir);
        EXPECT_EQ(tela.verDocumento, b.documento);
    }
}
