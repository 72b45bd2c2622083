#include "lancamento_fixture.h"
#include "servidor_farmacia.h"

#include "core/net/peers.h"

#include "payment/regras_farmacia.h"

#include "checkout/consultas_caixa.h"

#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/net/net_options.h"
#include "platform/sql/transaction.h"
#include "support/unidade_pendente.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// A request of two medicines, A (30,00) and B (20,00), for the company LOJA in the test
// environment; the service runs on the test authority's certificate.
class FarmaciaPopularTest : public LancamentoTest
{
protected:
    void SetUp() override
    {
        LancamentoTest::SetUp();
        if (IsSkipped())
            return;
        db->exec(
            "update empresa set farmaciausuario='FARM01',farmaciasenha='segredoFarmacia',"
            "farmaciaambiente='Homologação',cnpj='12.345.678/0001-90',farmaciapagamento='FARMACIA POPULAR' "
            "where descricao='LOJA'");
        db->exec("insert into vendedor (empresa,nome,apelido,cpf,farmaciasenha,id_vendedor) values "
                 "('LOJA','ANA','ANA','111.222.333-44','segredoVendedor',1)");
        IdVendedorUsuario = "1";
        db->exec(
            "insert into farmaciapopular (empresa,codigosolicitafarmacia,codigofornecedor,descricao,unidade,"
            "precovenda,status,cpfcli,crm,crmuf,datasolicitacao,datareceita,qtdesolicitada,qtdeprescrita,"
            "maquina,numero) values "
            "('LOJA','00000007','7891111111111','REMEDIO A','CX',30,'Aberto','12345678901','5555','BA',"
            "'2026-03-10','2026-03-01 09:00:00',1,1,'a0','VN-9'),"
            "('LOJA','00000007','7892222222222','REMEDIO B','CX',20,'Aberto','12345678901','5555','BA',"
            "'2026-03-10','2026-03-01 09:00:00',1,1,'a0','VN-9')");
        db->exec("insert into cfbalcaoa0 (pagamento1) values (50)");
        programa = std::make_unique<ProgramaFarmaciaTeste>();
        servidor = programa->servidor.get();
    }
    void TearDown() override
    {
        servidor = nullptr;
        programa.reset();
        LancamentoTest::TearDown();
    }
    ServicoSolicitacaoWS servico() const { return ObterServicoSolicitacaoWS("Homologação"); }
    QString linhas(const QString& colunas)
    {
        return value("select group_concat(concat_ws(':'," + colunas +
                     ") order by codigofornecedor separator ' ') from farmaciapopular");
    }

    std::unique_ptr<ProgramaFarmaciaTeste> programa;
    ServidorFarmacia* servidor = nullptr;
};

TEST_F(FarmaciaPopularTest, SolicitacaoAceitaPreAutorizaComAssinaturaDaEstacao)
{
    ASSERT_TRUE(EnviarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    EXPECT_TRUE(
        mensagens->saw("Codigo retornado : 00S - Mensagem : Autorizado - Nr. autorizacao : AUT-123456"));
    EXPECT_EQ(linhas("status,codigoautsus,cupomfiscal").toStdString(),
              "Pré-Autorizado:123456:BALCÃO Pré-Autorizado:123456:BALCÃO");
    const auto pedidos = servidor->pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    const QJsonObject p = pedidos.first();
    EXPECT_TRUE(p["ok"].toBool()) << p["error"].toString().toStdString();
    EXPECT_EQ(p["op"].toString(), "executarSolicitacao");
    EXPECT_EQ(p["in0"]["nuCnpj"].toString(), "12345678000190");
    EXPECT_EQ(p["in0"]["coSolicitacaoFarmacia"].toString(), "00000007");
    // XML carries the signature's line ends as line feeds.
    EXPECT_EQ(p["in0"]["dnaEstacao"].toString(), "DNA-ESTACAO-1\nLINHA-2\n");
    EXPECT_EQ(p["meds"].toArray().size(), 2);
    EXPECT_EQ(p["user"]["usuarioVendedor"].toString(), "11122233344");
    EXPECT_EQ(p["user"]["senhaFarmacia"].toString(), "segredoFarmacia");
    // The signature program gets its arguments one by one, never through a shell.
    EXPECT_EQ(QString::fromUtf8(ReadFile(servidor->file("assinador.log"))),
              "--solicitacao\n12345678901\n12345678000190\n5555\nBA\n01/03/2026\n");
    // The passwords reach the service only.
    const QString logs = value("select group_concat(table_name) from information_schema.tables where "
                               "table_schema=database() and table_name like 'log%'");
    for (const QString& tabela : logs.split(',', Qt::SkipEmptyParts))
        EXPECT_EQ(count("select count(*) from " + tabela +
                        " where concat_ws('',operacao,detalhe) like '%segredo%'"),
                  0);
}

// The salesperson's credentials are the logged-in user's, found by the user's code: another staff
// member took the same nickname first.
TEST_F(FarmaciaPopularTest, CredenciaisDoVendedorPeloCodigoDoUsuario)
{
    db->exec("insert into vendedor (empresa,nome,apelido,cpf,farmaciasenha,id_vendedor) values "
             "('LOJA','ANA PAULA','ANA','999.888.777-66',' outraSenha ',2)");
    const QString usuario = NomeUsuario;
    NomeUsuario = "ANA";
    struct Caso
    {
        const char* id;
        const char* cpf;
        const char* senha;
    };
    for (const Caso& c : {Caso{"1", "11122233344", "segredoVendedor"}, Caso{"2", "99988877766", "outraSenha"},
                          // A user whose row is gone has none.
                          Caso{"9", "", ""}}) {
        SCOPED_TRACE(c.id);
        IdVendedorUsuario = c.id;
        const UsuarioFarmaciaDTO u = MontarUsuarioFarmacia("LOJA");
        EXPECT_EQ(u.usuarioVendedor, c.cpf);
        EXPECT_EQ(u.senhaVendedor, c.senha);
        EXPECT_EQ(u.usuarioFarmacia, "FARM01");
    }
    NomeUsuario = usuario;
}

// Every message goes out as the whole class the service declares, its fields in their order:
// the medicines of the request, the receipt confirmation and the reversal carry all sixteen
// fields of MedicamentoDTO (those the system does not fill empty or 0), the authorisation's
// confirmation its descMensagem.
TEST_F(FarmaciaPopularTest, MensagensLevamTodosOsCamposNaOrdemDoServico)
{
    const QStringList medicamento{"coCodigoBarra",
                                  "dsUnidApresentacao",
                                  "inAutorizacaoEstorno",
                                  "inAutorizacaoMedicamento",
                                  "qtAutorizada",
                                  "qtDevolvida",
                                  "qtEstornada",
                                  "qtPrescrita",
                                  "qtSolicitada",
                                  "statusTransacao",
                                  "vlPrecoSubsidiadoMS",
                                  "vlPrecoSubsidiadoPaciente",
                                  "vlPrecoSubsidiadoPacientePosEstorno",
                                  "vlPrecoVenda",
                                  "vlrSubsidiadoMSPosEstorno",
                                  "vlrTotalVendaPosEstorno"};
    WriteFile(servidor->file("medicamentos.txt"), "7891111111111;1;27;3\n7892222222222;1;18;2\n");
    ASSERT_TRUE(EnviarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    ASSERT_TRUE(ConfirmarAutorizacaoFarmacia(servico(), "LOJA", "VN-9"));
    PastaSistema = servidor->root.path();
    ASSERT_FALSE(ConfirmarRecebimentoFarmacia(servico(), "LOJA", "VN-9").isEmpty());
    db->exec("update farmaciapopular set qtdedevolvida=1");
    ASSERT_TRUE(EstornarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    const struct
    {
        const char* op;
        QStringList in0;
    } casos[] = {
        {"executarSolicitacao",
         {"arrMedicamentoDTO", "coSolicitacaoFarmacia", "dnaEstacao", "dtEmissaoReceita", "nuCnpj", "nuCpf",
          "nuCrm", "sgUfCrm"}},
        {"confirmarAutorizacao", {"coSolicitacaoFarmacia", "descMensagem", "nuAutorizacao", "nuCupomFiscal"}},
        {"confirmarRecebimento", {"arrMedicamentoDTO", "nuAutorizacao", "nuCupomFiscal"}},
        {"executarEstorno", {"arrMedicamentoDTO", "nuAutorizacao", "nuCnpj"}},
    };
    const auto pedidos = servidor->pedidos();
    ASSERT_EQ(pedidos.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(casos[i].op);
        const QJsonObject p = pedidos.at(i);
        EXPECT_TRUE(p["ok"].toBool()) << p["error"].toString().toStdString();
        EXPECT_EQ(p["op"].toString(), casos[i].op);
        EXPECT_EQ(p["order"]["in0"].toVariant().toStringList(), casos[i].in0);
        const QJsonArray meds = p["order"]["meds"].toArray();
        EXPECT_EQ(meds.size(), casos[i].in0.contains("arrMedicamentoDTO") ? 2 : 0);
        for (const auto& m : meds)
            EXPECT_EQ(m.toVariant().toStringList(), medicamento);
    }
    // What each phase fills still goes as it is: the request's quantities and prices, the
    // authorised amounts of the receipt, the returned quantity of the reversal.
    EXPECT_EQ(pedidos.at(0)["meds"][0]["vlPrecoVenda"].toString(), "30");
    EXPECT_EQ(pedidos.at(0)["meds"][0]["qtAutorizada"].toString(), "0");
    EXPECT_EQ(pedidos.at(2)["meds"][0]["vlPrecoSubsidiadoMS"].toString(), "27");
    EXPECT_EQ(pedidos.at(3)["meds"][0]["qtDevolvida"].toString(), "1");
}

TEST_F(FarmaciaPopularTest, SolicitacaoRecusadaDuasVezesNaoMudaNada)
{
    WriteFile(servidor->file("recusar_solicitacao"), "1");
    EXPECT_FALSE(EnviarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    EXPECT_EQ(servidor->pedidos().size(), 2);
    EXPECT_EQ(linhas("status").toStdString(), "Aberto Aberto");
    EXPECT_TRUE(mensagens->saw("Codigo retornado : 99S - Mensagem : Receita vencida"));
}

// The patient and the prescription are typed on the row the cashier stands on: the checks and the
// request (phase 1 and the query alike) take them from that row, not from the request's first.
TEST_F(FarmaciaPopularTest, SolicitacaoLevaPacienteEReceitaDaLinhaAtual)
{
    db->exec("update farmaciapopular set cpfcli='',crm='',crmuf='',datareceita=null "
             "where codigofornecedor='7891111111111'");
    db->exec("update farmaciapopular set cpfcli='98765432100',crm='7777',crmuf='SE' "
             "where codigofornecedor='7892222222222'");
    const QString primeira =
        value("select recno from farmaciapopular where codigofornecedor='7891111111111'");
    const QString segunda = value("select recno from farmaciapopular where codigofornecedor='7892222222222'");
    struct Caso
    {
        const char* nome;
        QString recno;
        bool consulta;
        const char* recusa; // empty: the request goes out with the second row's patient
    } casos[] = {
        {"envio na primeira linha", primeira, false, "Preencha a data da receita !"},
        {"consulta na segunda linha", segunda, true, ""},
        {"envio na segunda linha", segunda, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto antes = servidor->pedidos().size();
        if (c.consulta)
            ConsultarStatusSolicitacao(servico(), "LOJA", "00000007", c.recno);
        else
            EXPECT_EQ(EnviarSolicitacaoFarmacia(servico(), "LOJA", "00000007", c.recno), !*c.recusa);
        const auto pedidos = servidor->pedidos();
        if (*c.recusa) {
            EXPECT_TRUE(mensagens->saw(c.recusa));
            EXPECT_EQ(pedidos.size(), antes);
            EXPECT_EQ(linhas("status").toStdString(), "Aberto Aberto");
            continue;
        }
        ASSERT_EQ(pedidos.size(), antes + 1);
        const QJsonObject p = pedidos.last();
        EXPECT_TRUE(p["ok"].toBool()) << p["error"].toString().toStdString();
        EXPECT_EQ(p["in0"]["nuCpf"].toString(), "98765432100");
        EXPECT_EQ(p["in0"]["nuCrm"].toString(), "7777");
        EXPECT_EQ(p["in0"]["sgUfCrm"].toString(), "SE");
    }
    EXPECT_EQ(linhas("status").toStdString(), "Pré-Autorizado Pré-Autorizado");
}

// A grant without an authorisation number cannot be confirmed, nor found again as sent: it is
// refused, and the request stays open to be sent again.
TEST_F(FarmaciaPopularTest, ConcessaoSemNumeroDeAutorizacaoNaoPreAutoriza)
{
    for (const char* numero : {"", "   ", "AUT-"}) {
        SCOPED_TRACE(numero);
        WriteFile(servidor->file("autorizacao.txt"), numero);
        EXPECT_FALSE(EnviarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
        EXPECT_EQ(linhas("status,coalesce(codigoautsus,'')").toStdString(), "Aberto: Aberto:");
        EXPECT_TRUE(mensagens->saw("a solicitação foi aceita sem número de autorização"));
    }
}

// The CPF typed for the patient goes to the signature program as one argument: what a shell
// would run stays text.
TEST_F(FarmaciaPopularTest, AssinaturaRecebeCpfComoArgumento)
{
    const QString dna =
        GerarDnaEstacao("1;touch " + servidor->file("invadido"), "123", "5555", "BA", "01/03/2026");
    EXPECT_EQ(dna, "DNA-ESTACAO-1\r\nLINHA-2\r\n");
    EXPECT_FALSE(QFile::exists(servidor->file("invadido")));
    EXPECT_TRUE(QString::fromUtf8(ReadFile(servidor->file("assinador.log"))).contains("1;touch "));
}

// The confirmation's medicines come in another order than the stored rows: each is matched
// by its barcode, and the checkout's payment is split between the programme and the patient.
// The station signature goes as the signature program wrote it, line by line: its blank line and
// the blanks around a line's text stay, its Windows line ends are taken as line ends.
TEST_F(FarmaciaPopularTest, AssinaturaVaiComAsLinhasComoOProgramaEscreveu)
{
    WriteFile(servidor->file("assinatura.txt"), "  DNA 1  \r\n\r\nLINHA-3\r\n");
    ASSERT_TRUE(EnviarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    const auto pedidos = servidor->pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos.first()["ok"].toBool()) << pedidos.first()["error"].toString().toStdString();
    EXPECT_EQ(pedidos.first()["in0"]["dnaEstacao"].toString(), "  DNA 1  \n\nLINHA-3\n");
}

TEST_F(FarmaciaPopularTest, ConfirmacaoCasaMedicamentosPeloCodigoDeBarras)
{
    db->exec("update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456'");
    WriteFile(servidor->file("medicamentos.txt"), "7892222222222;1;18;2\n7891111111111;1;27;3\n");
    ASSERT_TRUE(ConfirmarAutorizacaoFarmacia(servico(), "LOJA", "VN-9"));
    EXPECT_EQ(linhas("codigofornecedor,vlsus*1e0,vlpaciente*1e0,status").toStdString(),
              "7891111111111:27:3:Aguardando Fechamento 7892222222222:18:2:Aguardando Fechamento");
    EXPECT_EQ(value("select concat(forma2,'|',pagamento2*1e0,'|',pagamento1*1e0) from cfbalcaoa0"),
              "FARMACIA POPULAR|45|5");
    const QJsonObject p = servidor->pedidos().first();
    EXPECT_EQ(p["op"].toString(), "confirmarAutorizacao");
    EXPECT_EQ(p["in0"]["nuAutorizacao"].toString(), "123456");
    // A second opening of the payment confirms nothing again.
    ASSERT_TRUE(ConfirmarAutorizacaoFarmacia(servico(), "LOJA", "VN-9"));
    EXPECT_EQ(servidor->pedidos().size(), 1);
}

// The company's environment is held trimmed: blanks around "homologação" (its ASCII letters in
// any case) still choose the test environment for every phase, as the request screen does.
TEST_F(FarmaciaPopularTest, AmbienteComBrancosEscolheAHomologacao)
{
    for (const char* ambiente : {"Homologação", " Homologação ", "homologação\t"}) {
        SCOPED_TRACE(ambiente);
        db->exec(
            "update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456',cupomfiscal='BALCÃO',"
            "dataconfirmacao=null");
        const int antes = int(servidor->pedidos().size());
        EXPECT_TRUE(ConfirmarAutorizacaoFarmacia(ObterServicoSolicitacaoWS(ambiente), "LOJA", "VN-9"));
        EXPECT_EQ(int(servidor->pedidos().size()), antes + 1);
        EXPECT_EQ(linhas("status").toStdString(), "Aguardando Fechamento Aguardando Fechamento");
    }
}

TEST_F(FarmaciaPopularTest, ConfirmacaoSemPreAutorizacaoRecusa)
{
    db->exec("update farmaciapopular set status='Venda Fechada'");
    EXPECT_FALSE(ConfirmarAutorizacaoFarmacia(servico(), "LOJA", "VN-9"));
    EXPECT_TRUE(mensagens->saw("Não foi encontrada movimento de medicamento Pré-Autorização"));
    EXPECT_TRUE(servidor->pedidos().isEmpty());
}

// A pre-authorised request already confirmed once (its confirmation date set) whose receipt number
// is gone is not confirmed again: no number is sent, nothing changes.
TEST_F(FarmaciaPopularTest, ConfirmacaoJaIniciadaSemCupomRecusada)
{
    db->exec("update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456',cupomfiscal='',"
             "dataconfirmacao='2026-03-10'");
    EXPECT_FALSE(ConfirmarAutorizacaoFarmacia(servico(), "LOJA", "VN-9"));
    EXPECT_TRUE(mensagens->saw("já foi iniciado a operação com cupom fiscal agora aguarda a concretização da "
                               "venda pelo caixa, operação de solicitação abortada!"));
    EXPECT_TRUE(servidor->pedidos().isEmpty());
    EXPECT_EQ(linhas("status").toStdString(), "Pré-Autorizado Pré-Autorizado");
    EXPECT_EQ(value("select concat(ifnull(forma2,''),'|',pagamento1*1e0) from cfbalcaoa0"), "|50");
}

// The receipt number of a sale is drawn once, by the confirmation, from the NFC-e counter: the
// programme is told it, the request keeps it, and the receipt confirmation sends the same one (the
// sale's note then takes it: the NFC-e numbering reads it from the request).
TEST_F(FarmaciaPopularTest, ConfirmacoesLevamONumeroTiradoUmaVezDoContadorDaNFCe)
{
    db->exec("update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456'");
    WriteFile(servidor->file("medicamentos.txt"), "7891111111111;1;27;3\n7892222222222;1;18;2\n");
    const int antes = value("select coalesce(max(NumNotaFiscalConsumidorEletronica),0) from contador").toInt();
    ASSERT_TRUE(ConfirmarAutorizacaoFarmacia(servico(), "LOJA", "VN-9"));
    const QJsonObject confirmacao = servidor->pedidos().first();
    const QString enviado = confirmacao["in0"]["nuCupomFiscal"].toString();
    EXPECT_EQ(enviado.toInt(), antes + 1) << enviado.toStdString();
    EXPECT_EQ(value("select max(NumNotaFiscalConsumidorEletronica) from contador").toInt(), antes + 1);
    EXPECT_EQ(linhas("cupomfiscal"), enviado + " " + enviado);
    PastaSistema = servidor->root.path();
    ASSERT_FALSE(ConfirmarRecebimentoFarmacia(servico(), "LOJA", "VN-9").isEmpty());
    const QJsonObject recebimento = servidor->pedidos().last();
    EXPECT_EQ(recebimento["in0"]["nuCupomFiscal"].toString(), enviado);
    EXPECT_EQ(value("select max(NumNotaFiscalConsumidorEletronica) from contador").toInt(), antes + 1);
}

TEST_F(FarmaciaPopularTest, RecebimentoGuardaEImprimeCupomVinculadoDuasVias)
{
    db->exec("update farmaciapopular set status='Aguardando "
             "Fechamento',codigoautsus='123456',cupomfiscal='000451',"
             "qtdeautorizada=1,vlsus=27,vlpaciente=3 where codigofornecedor='7891111111111'");
    db->exec("update farmaciapopular set status='Aguardando "
             "Fechamento',codigoautsus='123456',cupomfiscal='000451',"
             "qtdeautorizada=1,vlsus=18,vlpaciente=2 where codigofornecedor='7892222222222'");
    PastaSistema = servidor->root.path();
    const QStringList impressao = ConfirmarRecebimentoFarmacia(servico(), "LOJA", "VN-9");
    EXPECT_EQ(impressao.join("|").toStdString(),
              QStringList({"Cupom 000451", "FARMACIA POPULAR", "Valor 45,00",
                           "                1 VIA                    ", " ", "CUPOM VINCULADO",
                           "VALOR SUS 45,00", " ", " ", "                2 VIA                    ", " ",
                           "CUPOM VINCULADO", "VALOR SUS 45,00"})
                  .join("|")
                  .toStdString());
    EXPECT_EQ(linhas("status").toStdString(), "Venda Fechada Venda Fechada");
    EXPECT_EQ(value("select vinccupom from farmaciapopular limit 1"),
              "CUPOM VINCULADO\r\nVALOR SUS 45,00\r\n");
    EXPECT_EQ(QFile(servidor->file("cupomvinculado.txt")).permissions() &
                  (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    const QJsonObject p = servidor->pedidos().first();
    EXPECT_EQ(p["op"].toString(), "confirmarRecebimento");
    EXPECT_EQ(p["meds"].toArray().size(), 2);
}

// The receipt's line in the history is kept free of the symbols the shop's texts never carry, as
// the service's message may bring them.
TEST_F(FarmaciaPopularTest, RecebimentoGuardaMensagemSemSimbolos)
{
    db->exec("update farmaciapopular set status='Aguardando Fechamento',codigoautsus='123456',"
             "cupomfiscal='000451',qtdeautorizada=1,vlsus=9,vlpaciente=1,mensagem='Fase 2 -Confirmado\r'");
    WriteFile(servidor->file("mensagem_recebimento.txt"), "Recebido nº 5 | lote 'A'");
    struct Pasta
    {
        QString antes = PastaSistema;
        ~Pasta() { PastaSistema = antes; }
    } pasta;
    PastaSistema = servidor->root.path();
    ASSERT_FALSE(ConfirmarRecebimentoFarmacia(servico(), "LOJA", "VN-9").isEmpty());
    EXPECT_EQ(value("select mensagem from farmaciapopular limit 1"),
              "Fase 2 -Confirmado\rFase 3 - Confirmado Venda: Recebido n 5  lote A - RECEBIDA");
}

TEST_F(FarmaciaPopularTest, EstornoSemQuantidadeRecusadoAntesDoServidor)
{
    db->exec("update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456'");
    EXPECT_FALSE(EstornarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    EXPECT_TRUE(servidor->pedidos().isEmpty());
    db->exec("update farmaciapopular set qtdedevolvida=1 where codigofornecedor='7891111111111'");
    ASSERT_TRUE(EstornarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    EXPECT_EQ(linhas("status,codigocansus").toStdString(), "Cancelado:77 Cancelado:77");
    EXPECT_EQ(servidor->pedidos().first()["meds"].toArray().size(), 1);
}

// The reversal's line in the history carries the server's clock as it reads it then: a till
// connected since the morning does not stamp an afternoon reversal with the morning's time.
TEST_F(FarmaciaPopularTest, EstornoDataComORelogioDoServidorLidoNaHora)
{
    db->exec("update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456',qtdedevolvida=1");
    DataHoraServidorTexto = "01/01/2001 08:00:00";
    ASSERT_TRUE(EstornarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    const QString hoje = value("select date_format(now(),'%d/%m/%Y')");
    EXPECT_EQ(count("select count(*) from farmaciapopular where mensagem like " +
                    ColocarAspas("% - Estorno(Cancelamento) : " + hoje + " %: ESTORNADA")),
              2)
        << value("select mensagem from farmaciapopular limit 1").toStdString();
    EXPECT_EQ(count("select count(*) from farmaciapopular where mensagem like '%01/01/2001%'"), 0);
}

// Talking to the programme for a query or a reversal shows its notice while the call runs and
// closes it before the answer is said; the query writes nothing.
TEST_F(FarmaciaPopularTest, ConsultaEEstornoAvisamEnquantoFalamComOServidor)
{
    db->exec("update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456'");
    const auto alertas = [this] {
        const std::string r = avisos();
        progresso->reports.clear();
        return r;
    };
    progresso->reports.clear();
    ConsultarStatusSolicitacao(servico(), "LOJA", "00000007");
    EXPECT_EQ(alertas(), "Consultado servidor SUS / (fechado)");
    EXPECT_TRUE(mensagens->saw("Autorizado"));
    EXPECT_EQ(linhas("status,ifnull(codigocansus,'')").toStdString(), "Pré-Autorizado: Pré-Autorizado:");

    db->exec("update farmaciapopular set qtdedevolvida=1");
    ASSERT_TRUE(EstornarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    EXPECT_EQ(alertas(), "comunicando com o servidor SUS / (fechado)");
    EXPECT_TRUE(mensagens->saw("Estorno feito - ESTORNADA - EST-77"));
}

// The sale's phases: the confirmation shows its notice while the programme is called and closes
// it; the success of each phase closes by itself (15 seconds for the confirmation, 5 for the
// receipt), so an unattended cash desk goes on with the sale.
TEST_F(FarmaciaPopularTest, FasesDaVendaAvisamEFechamSozinhas)
{
    db->exec("update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456'");
    WriteFile(servidor->file("medicamentos.txt"), "7892222222222;1;18;2\n7891111111111;1;27;3\n");
    progresso->reports.clear();
    ASSERT_TRUE(ConfirmarAutorizacaoFarmacia(servico(), "LOJA", "VN-9"));
    EXPECT_EQ(avisos(), "Enviando confirmação para o MS / (fechado)");
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_EQ(mensagens->last().title, "SUCESSO");
    EXPECT_EQ(mensagens->last().countdownSeconds, 15);

    struct Pasta
    {
        QString antes = PastaSistema;
        ~Pasta() { PastaSistema = antes; }
    } pasta;
    PastaSistema = servidor->root.path();
    ASSERT_FALSE(ConfirmarRecebimentoFarmacia(servico(), "LOJA", "VN-9").isEmpty());
    EXPECT_EQ(mensagens->last().title, "SUCESSO");
    EXPECT_EQ(mensagens->last().countdownSeconds, 5);
}

// Another till moves a medicine's row on (the request sent, the row cancelled) in its unit of work,
// still open, while this till stores the prescription typed for it: this till waits, sees the new
// status and refuses, and the row keeps what the other till's step was made on.
TEST_F(FarmaciaPopularTest, ReceitaGravadaDepoisDeOutroCaixaMudarOStatus)
{
    struct Caso
    {
        const char* nome;
        const char* status;
        bool estorno;
    };
    for (const Caso& c : {Caso{"solicitada por outro caixa", "Pré-Autorizado", false},
                          Caso{"cancelada por outro caixa", "Cancelado", true}}) {
        SCOPED_TRACE(c.nome);
        db->exec("update farmaciapopular set status='Aberto',qtdedevolvida=null");
        const QString recno =
            value("select recno from farmaciapopular where codigofornecedor='7891111111111'");
        mensagens->shown.clear();
        bool gravou = true;
        {
            UnidadePendente outro(
                *db, {"update farmaciapopular set status='" + QString(c.status) + "' where recno=" + recno});
            gravou =
                GravarDadosReceitaFarmacia(recno, {"02/03/2026 10:00:00", "9999", "sp", 3, 3, 2}, c.estorno);
            EXPECT_EQ(outro.terminar(), "");
        }
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(
            mensagens->saw("Não é possivél alterar registro com este status[" + QString(c.status) + "]!"));
        EXPECT_EQ(
            value("select concat_ws(':',status,crm,crmuf,round(qtdesolicitada),ifnull(qtdedevolvida,'-')) "
                  "from farmaciapopular where recno=" +
                  recno)
                .toStdString(),
            QString(c.status).toStdString() + ":5555:BA:1:-");
    }
}

// A server whose certificate no trusted authority signed is not talked to.
TEST_F(FarmaciaPopularTest, CertificadoDoServidorVerificado)
{
    TestCa outra;
    NetOptions::setCaFile(outra.ca());
    EXPECT_FALSE(EnviarSolicitacaoFarmacia(servico(), "LOJA", "00000007"));
    EXPECT_TRUE(servidor->pedidos().isEmpty());
    EXPECT_TRUE(mensagens->saw("ERRO : "));
    EXPECT_EQ(linhas("status").toStdString(), "Aberto Aberto");
}

TEST_F(FarmaciaPopularTest, CupomVinculadoDescartaTextoAposUltimaArroba)
{
    EXPECT_EQ(CarregarCupomVinculado("A@B@C"), QStringList({"A", "B"}));
    EXPECT_EQ(CarregarCupomVinculado("sem arroba"), QStringList());
}

TEST_F(FarmaciaPopularTest, CodigoDaSolicitacaoSeguinteComOitoDigitos)
{
    Transaction unidade(*ConexaoCaixaRede());
    EXPECT_EQ(ProximoCodigoSolicitacao("LOJA"), "00000008");
    EXPECT_EQ(ProximoCodigoSolicitacao("FILIAL"), "00000001");
}

// An amount the confirmation cannot read (a comma, not a number) refuses the reply: nothing of it
// reaches the rows or the checkout's payment, instead of the medicine being taken as free of
// subsidy.
TEST_F(FarmaciaPopularTest, ConfirmacaoComValorIlegivelNaoGravaNada)
{
    db->exec("update farmaciapopular set status='Pré-Autorizado',codigoautsus='123456'");
    for (const char* valores : {"1;18,5;2", "nan;18;2", "1;-18;2", "1;inf;2", "1;18;1e15"}) {
        WriteFile(servidor->file("medicamentos.txt"),
                  QByteArray("7891111111111;1;27;3\n7892222222222;") + valores + "\n");
        EXPECT_FALSE(ConfirmarAutorizacaoFarmacia(servico(), "LOJA", "VN-9")) << valores;
        EXPECT_TRUE(mensagens->saw("Resposta com valor inválido")) << valores;
        EXPECT_EQ(linhas("status,ifnull(vlsus,'-')").toStdString(), "Pré-Autorizado:- Pré-Autorizado:-")
            << valores;
        EXPECT_EQ(value("select concat(ifnull(forma2,''),'|',pagamento1*1e0) from cfbalcaoa0"), "|50")
            << valores;
    }
}

namespace {
QByteArray RespostaSoap(const QByteArray& corpo, const QByteArray& cabecalho = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns1=\"urn:farmacia\">"
           "<soapenv:Header>" +
           cabecalho + "</soapenv:Header><soapenv:Body>" + corpo + "</soapenv:Body></soapenv:Envelope>";
}

QByteArray Aninhado(int niveis)
{
    return "<ns1:oResponse><r>" + QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis) +
           "</r></ns1:oResponse>";
}
} // namespace

// Replies whose references, nesting or fault cannot be read as the programme meant them are
// refused with a message (FalhaServicoFarmacia), never read as some other answer nor crash.
TEST(RespostaFarmaciaTest, RespostaMalFormadaRecusadaComMensagem)
{
    const QByteArray concedida = "<r id=\"r0\"><inAutorizacaoSolicitacao>00A</inAutorizacaoSolicitacao></r>";
    const struct
    {
        const char* caso;
        QByteArray xml;
        const char* mensagem;
    } casos[] = {
        {"retorno sem destino", RespostaSoap("<ns1:oResponse><oReturn href=\"#zz\"/></ns1:oResponse>"),
         "referência sem destino: #zz"},
        {"medicamento sem destino",
         RespostaSoap("<ns1:oResponse><oReturn href=\"#r0\"/></ns1:oResponse><r id=\"r0\">"
                      "<inAutorizacaoSolicitacao>00A</inAutorizacaoSolicitacao><arrMedicamentoDTO>"
                      "<item href=\"#m0\"/></arrMedicamentoDTO></r>"),
         "referência sem destino: #m0"},
        {"referências em ciclo",
         RespostaSoap("<ns1:oResponse><oReturn href=\"#a\"/></ns1:oResponse><r id=\"a\" href=\"#b\"/>"
                      "<r id=\"b\" href=\"#a\"><inAutorizacaoSolicitacao>00A</inAutorizacaoSolicitacao></r>"),
         "referências em ciclo"},
        {"recusa e concessão sob o mesmo id",
         RespostaSoap("<ns1:oResponse><oReturn href=\"#r0\"/></ns1:oResponse><r id=\"r0\">"
                      "<inAutorizacaoSolicitacao>99A</inAutorizacaoSolicitacao></r>" +
                      concedida),
         "identificador repetido: r0"},
        {"aninhamento sem fim", RespostaSoap(Aninhado(1000000)), "aninhados demais"},
        {"corpo no cabeçalho encobrindo a falha",
         RespostaSoap("<soapenv:Fault><faultstring>Autorizador fora do ar</faultstring></soapenv:Fault>",
                      "<Body><ns1:oResponse><oReturn href=\"#r0\"/></ns1:oResponse>" + concedida + "</Body>"),
         "Autorizador fora do ar"},
        {"falha sem texto",
         RespostaSoap("<soapenv:Fault><faultcode>soapenv:Server</faultcode></soapenv:Fault>"),
         "soapenv:Server"},
    };
    for (const auto& c : casos) {
        try {
            const RespostaFarmacia r = ServicoSolicitacaoWS::lerResposta(c.xml);
            ADD_FAILURE() << c.caso << ": lida com o código " << r.codigo.toStdString();
        } catch (const FalhaServicoFarmacia& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.mensagem)))
                << c.caso << ": " << e.what();
        }
    }
    // A field that happens to be called Fault is no SOAP fault.
    const RespostaFarmacia r = ServicoSolicitacaoWS::lerResposta(
        RespostaSoap("<ns1:oResponse><oReturn><inAutorizacaoSolicitacao>00S</inAutorizacaoSolicitacao>"
                     "<Fault>nenhuma</Fault></oReturn></ns1:oResponse>"));
    EXPECT_EQ(r.codigo, "00S");
}
