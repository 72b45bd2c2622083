#include "movimento_fixture.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "documents/ui/detalhe_item.h"
#include "documents/ui/estoque_saida.h"
#include "documents/complemento_item.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// The fiscal complement of an item against the private server: the tax-situation registry
// filling PIS and COFINS, the type of calculation, the returned IPI, and the dialog's save with
// its questions and refusals.
class ComplementoItemTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"detespecificoveicnovos"});
        db->exec("delete from detespecificoveicnovos");
        db->exec("delete from vendadet");
        db->exec("delete from venda");
        db->exec(
            "insert into tribpiscofins (codigo,descricao,valorpis,aliquotapis,valorcofins,aliquotacofins) "
            "values "
            "('01','TRIBUTAVEL',0,1.65,0,7.6),('03','POR UNIDADE',0.02,0,0.09,0),('49','OUTRAS',0,0,0,0)");
        db->exec("insert into venda (tipo,numero,empresa,cliente,total,valorbcicms,valoricms) values "
                 "('8','DF1','LOJA','DISTRIBUIDORA',200,200,36)");
        db->exec("insert into vendadet "
                 "(numero,empresa,codigo,descricao,tipo,qtde,total,piscst,cofcst,tipodecalculopis,"
                 "valorbcicms,valoricms) values ('DF1','LOJA','P1','PRODUTO "
                 "P1','8',10,200,'01','01','Percentual',200,36)");
        recno = value("select recno from vendadet");
        item = std::make_unique<Dataset>(ConexaoRede());
        AbrirSql(*item, ConexaoRede(), "select * from vendadet where recno=" + recno);
    }
    void TearDown() override
    {
        item.reset();
        MovimentoTest::TearDown();
    }
    QString recno;
    std::unique_ptr<Dataset> item;
};

// Each case: the code typed, its tax, and what the item holds after it.
TEST_F(ComplementoItemTest, RegistryCodeFillsTheTax)
{
    const struct
    {
        const char* codigo;
        const TributoItem* tributo;
        bool achado;
        const char* tipo;
        double base, aliquota, valorUnidade, valor;
        bool tipoLivre;
    } casos[] = {
        {"03", &TributoPisItem, true, "Em Valor", 0, 0, 0.02, 0.20, false},
        {"01", &TributoPisItem, true, "Percentual", 200, 1.65, 0, 3.30, false},
        {"49", &TributoPisItem, true, "", 200, 0, 0, 0, true},
        {"03", &TributoCofinsItem, true, "Em Valor", 0, 0, 0.09, 0.90, false},
        {"01", &TributoCofinsItem, true, "Percentual", 200, 7.6, 0, 15.20, false},
        {"77", &TributoCofinsItem, false, "Percentual", 200, 7.6, 0, 15.20, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tributo->nome) + " " + caso.codigo);
        const TributoItem& t = *caso.tributo;
        item->edit();
        item->fieldByName(t.cst).setRaw(QString(caso.codigo));
        QString descricao;
        const auto e = CstTributo(*item, t, descricao);
        ASSERT_EQ(e.has_value(), caso.achado);
        EXPECT_EQ(item->fieldByName(t.cst).asString(), caso.codigo);
        if (!caso.achado) {
            EXPECT_TRUE(mensagens->saw(" código [77] não encontrado verifique !!!"));
            EXPECT_EQ(mensagens->last().countdownSeconds, 20);
            continue;
        }
        EXPECT_EQ(item->fieldByName(t.tipo).asString(), caso.tipo);
        EXPECT_DOUBLE_EQ(item->fieldByName(t.base).asFloat(), caso.base);
        EXPECT_DOUBLE_EQ(item->fieldByName(t.aliquota).asFloat(), caso.aliquota);
        EXPECT_DOUBLE_EQ(item->fieldByName(t.valorUnidade).asFloat(), caso.valorUnidade);
        EXPECT_DOUBLE_EQ(item->fieldByName(t.valor).asFloat(), caso.valor);
        EXPECT_EQ(e->tipo, caso.tipoLivre);
        // The next case starts from the "Percentual" the first code left.
        if (caso.achado && QString(caso.tipo) == "")
            item->fieldByName(t.base).setAsFloat(200);
    }
}

// The type of calculation: what each empties, fills and leaves to typing.
TEST_F(ComplementoItemTest, TypeOfCalculationClearsAndEnables)
{
    const struct
    {
        const char* tipo;
        const TributoItem* tributo;
        const char* depois; // base/rate/unit/value
        bool aliquota, base, valorUnidade, total, tipoLivre;
    } casos[] = {
        {"Percentual", &TributoPisItem, "200/1.5/null/3", true, true, false, true, true},
        {"Em Valor", &TributoPisItem, "null/null/0.5/3", false, false, true, true, false},
        {"Em Valor", &TributoCofinsItem, "null/null/0.5/3", false, false, true, true, true},
        {"Isento", &TributoPisItem, "null/null/null/null", false, false, false, false, false},
        {"", &TributoCofinsItem, "0/1.5/0.5/3", false, false, false, true, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tributo->nome) + " " + caso.tipo);
        const TributoItem& t = *caso.tributo;
        item->edit();
        item->fieldByName(t.base).setAsFloat(0);
        item->fieldByName(t.aliquota).setAsFloat(1.5);
        item->fieldByName(t.valorUnidade).setAsFloat(0.5);
        item->fieldByName(t.valor).setAsFloat(3);
        item->fieldByName(t.tipo).setRaw(QString(caso.tipo));
        const EdicaoTributo e = TipoCalculoTributo(*item, t);
        QStringList valores;
        for (const char* c : {t.base, t.aliquota, t.valorUnidade, t.valor})
            valores << (item->fieldByName(c).isNull() ? QString("null")
                                                      : QString::number(item->fieldByName(c).asFloat()));
        EXPECT_EQ(valores.join('/'), caso.depois);
        EXPECT_EQ(e.aliquota, caso.aliquota);
        EXPECT_EQ(e.base, caso.base);
        EXPECT_EQ(e.valorUnidade, caso.valorUnidade);
        EXPECT_EQ(e.total, caso.total);
        EXPECT_EQ(e.tipo, caso.tipoLivre);
    }
    EXPECT_TRUE(TipoCalculoTributoSt("Em Valor").valorUnidade);
    EXPECT_FALSE(TipoCalculoTributoSt("").base);
}

// The returned IPI over an item of 200,00: each figure sets the other (the percentage to the
// hundredth); one out of range is refused with its message and changes nothing.
TEST_F(ComplementoItemTest, ReturnedIpiFiguresFollowEachOther)
{
    const struct
    {
        bool percentual;
        double valor;
        bool aceito;
        double pdevol, vipidevol;
        const char* mensagem;
    } casos[] = {
        {true, 50, true, 50, 100, nullptr},
        {false, 50, true, 25, 50, nullptr},
        {true, 120, false, 25, 50, "% de devolução do Ipi não pode ser maior que 100 !!!"},
        {true, -1, false, 25, 50, "% de devolução do Ipi não pode ser menor que zero !!!"},
        {false, 300, false, 25, 50,
         "o valor da devolução do Ipi não pode ser maior que o total dos produtos !!!"},
        // A share that is not a whole percentage keeps its cents of a percent.
        {false, 66.66, true, 33.33, 66.66, nullptr},
        {false, 24.7, true, 12.35, 24.7, nullptr},
        {true, 0, true, 0, 0, nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.valor));
        EXPECT_EQ(caso.percentual ? PercentualDevolucaoIpi(*item, caso.valor)
                                  : ValorDevolucaoIpi(*item, caso.valor),
                  caso.aceito);
        EXPECT_DOUBLE_EQ(item->fieldByName("pdevol").asFloat(), caso.pdevol);
        EXPECT_DOUBLE_EQ(item->fieldByName("vipidevol").asFloat(), caso.vipidevol);
        if (caso.mensagem) {
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(caso.mensagem)));
        }
    }
    // An item without a total has no share to return: never divided by.
    item->fieldByName("total").setAsFloat(0);
    EXPECT_TRUE(ValorDevolucaoIpi(*item, 0));
    EXPECT_DOUBLE_EQ(item->fieldByName("pdevol").asFloat(), 0);
}

// The dialog from the documents screen's "Pis e cofins": ICMS figures typed on another page
// ask before they are kept (and then mark the item), a code missing from the registry stops the
// save on its page, the header's figures ask too, and the vehicle page makes its row at once.
TEST_F(ComplementoItemTest, DialogStoresAfterItsQuestionsAndRefusals)
{
    opcao("editarbaseeicms");
    EstadoVariaveis().ListaDireitos << "compraver"
                                    << "devfornecedorver";
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Devolução para Fornecedor");
    tela.arq().AbrirMovimento("select * from venda where numero='DF1'");
    ASSERT_FALSE(tela.arq().Detalhe().isEmpty());
    int passos = 0;
    dialogos.whenOpened<TFormDetalheItem>([&](TFormDetalheItem& d) {
        ++passos;
        EXPECT_EQ(d.LbSelecao->text(), " PRODUTO P1");
        EXPECT_FALSE(d.GbDevolucao->isHidden());
        EXPECT_FALSE(d.CbTipoPis->isEnabled()); // a code is set
        EXPECT_EQ(d.EditItem("pisvbc")->text(), "200,00");
        // The ICMS figure typed, saved from the PIS page: "NAO" keeps the stored value.
        d.EditItem("valoricms")->setText("40,00");
        emit d.EditItem("valoricms")->editingFinished();
        d.PgGeral->setCurrentIndex(0);
        d.PgIcms->setCurrentIndex(1);
        mensagens->answer("NAO");
        d.BtSalvarClick();
        EXPECT_TRUE(mensagens->saw("não fará mais o cálculo automático de ICMS e ICMS-ST para este ítem"));
        EXPECT_EQ(d.EditItem("valoricms")->text(), "36,00");
        // Now "SIM": the item keeps it and is marked typed by hand.
        d.EditItem("valoricms")->setText("40,00");
        emit d.EditItem("valoricms")->editingFinished();
        mensagens->answer("SIM");
        d.BtSalvarClick();
        // A code not registered stops the save on its page.
        d.EditItem("cofcst")->setText("77");
        emit d.EditItem("cofcst")->editingFinished();
        d.PgGeral->setCurrentIndex(0);
        d.BtSalvarClick();
        EXPECT_TRUE(
            mensagens->saw("código tributário cofins [ 77 ] não encontrado na tabela, operação abortada!"));
        EXPECT_EQ(d.PgGeral->tabText(d.PgGeral->currentIndex()), "Cofins");
        d.EditItem("cofcst")->setText("03");
        emit d.EditItem("cofcst")->editingFinished();
        EXPECT_EQ(d.CbTipoCofins->currentText(), "Em Valor");
        // The header's figures ask with their own question.
        d.EditCabecalho("valoricms")->setText("41,00");
        emit d.EditCabecalho("valoricms")->editingFinished();
        mensagens->answer("SIM");
        d.BtSalvarClick();
        EXPECT_TRUE(mensagens->saw("para o total da nota"));
        // The vehicle page makes the item's row when it is shown.
        d.PgGeral->setCurrentIndex(4);
        d.reject();
    });
    tela.findChild<QPushButton*>("BtPisCofins")->click();
    EXPECT_EQ(passos, 1);
    EXPECT_EQ(value("select concat(round(valoricms,2),'/',coalesce(useraltbasereg,''),'/',cofcst,'/',"
                    "round(cofvcofins,2)) from vendadet where recno=" +
                    recno),
              "40.00/S/03/0.90");
    EXPECT_EQ(value("select concat(round(valoricms,2),'/',coalesce(useraltbasereg,'')) from venda where "
                    "numero='DF1'"),
              "41.00/S");
    EXPECT_EQ(count("select count(*) from detespecificoveicnovos where id_vendadet=" + recno), 1);
}

// The type boxes in the dialog: a code stored locks its box at loading, a registry code with
// neither a value nor a rate hands the type back to the user (and a type then chosen leaves the
// box as it is), a code with a value or a rate locks it again, the PIS locks on "Em Valor"; the
// save shows each registered code's text.
TEST_F(ComplementoItemTest, TypeBoxesFollowTheRegistryCode)
{
    db->exec("update vendadet set cofcst=null where recno=" + recno);
    bool aberto = false;
    dialogos.whenOpened<TFormDetalheItem>([&](TFormDetalheItem& d) {
        aberto = true;
        EXPECT_FALSE(d.CbTipoPis->isEnabled());   // "01" stored
        EXPECT_TRUE(d.CbTipoCofins->isEnabled()); // none stored
        const struct
        {
            const char* passo; // "cst:code" typed, or "tipo:text" chosen
            bool pis;
            bool livre; // the box afterwards
            const char* tipo;
        } passos[] = {
            {"cst:49", true, true, ""},
            {"tipo:Percentual", true, true, "Percentual"},
            {"cst:01", true, false, "Percentual"},
            {"cst:49", true, true, ""},
            {"tipo:Em Valor", true, false, "Em Valor"},
            {"tipo:Em Valor", false, true, "Em Valor"},
            {"cst:49", false, true, ""},
            {"cst:03", false, false, "Em Valor"},
        };
        for (const auto& p : passos) {
            SCOPED_TRACE(std::string(p.passo) + (p.pis ? " pis" : " cofins"));
            const QString passo = QString::fromUtf8(p.passo);
            QComboBox* caixa = p.pis ? d.CbTipoPis : d.CbTipoCofins;
            if (passo.startsWith("cst:")) {
                QLineEdit* cst = d.EditItem(p.pis ? "piscst" : "cofcst");
                cst->setText(passo.mid(4));
                emit cst->editingFinished();
            } else {
                caixa->setCurrentText(passo.mid(5));
            }
            EXPECT_EQ(caixa->isEnabled(), p.livre);
            EXPECT_EQ(caixa->currentText(), QString::fromUtf8(p.tipo));
        }
        d.LbDescricaoPis->clear();
        d.LbDescricaoCofins->clear();
        d.BtSalvarClick();
        EXPECT_EQ(d.LbDescricaoPis->text(), "OUTRAS");
        EXPECT_EQ(d.LbDescricaoCofins->text(), "POR UNIDADE");
        d.reject();
    });
    TFormDetalheItem dialogo;
    dialogo.CarregarDetalhe(recno, "8", "PRODUTO P1");
    EXPECT_TRUE(aberto);
    EXPECT_EQ(value("select concat(piscst,'/',cofcst) from vendadet where recno=" + recno), "49/03");
}

// The code captions open the registry table's editor on their edit (the shell installs it over
// the registries); the code chosen there is taken as typed.
TEST_F(ComplementoItemTest, CodeCaptionsOpenTheirRegistryTable)
{
    QStringList abertos;
    InstalarCadastroTabelaMovimento([&](const QString& tabela, const QString& direito, QWidget* controle) {
        abertos << tabela + ":" + direito;
        if (auto* edit = qobject_cast<QLineEdit*>(controle); edit && tabela == "tribpiscofins")
            edit->setText("03");
    });
    dialogos.whenOpened<TFormDetalheItem>([&](TFormDetalheItem& d) {
        d.findChild<QPushButton*>("LbPis")->click();
        EXPECT_EQ(d.CbTipoPis->currentText(), "Em Valor");
        EXPECT_EQ(d.EditItem("pisvpis")->text(), "0,20");
        d.findChild<QPushButton*>("LbCodigoCredito")->click();
        d.findChild<QPushButton*>("JvLabel2")->click();
        d.reject();
    });
    TFormDetalheItem dialogo;
    dialogo.CarregarDetalhe(recno, "8", "PRODUTO P1");
    InstalarCadastroTabelaMovimento({});
    EXPECT_EQ(abertos, (QStringList{"tribpiscofins:piscofinsver", "piscredito:piscreditover",
                                    "pisretencao:pisretencaover"}));
}

// The keys of the dialog: Enter walks the fields and turns from the end of one tax page to the
// code of the other, a point typed in an amount is a comma, the box typed in is yellow and
// white again when left, the two returned-IPI edits follow each other, and the vehicle's fields
// are walked in the document's order with its boxes among them.
TEST_F(ComplementoItemTest, EnterWalksTheFieldsAndTheBoxTypedInIsYellow)
{
    opcao("editarbaseeicms");
    bool aberto = false;
    dialogos.whenOpened<TFormDetalheItem>([&](TFormDetalheItem& d) {
        aberto = true;
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const auto pagina = [&] { return d.PgGeral->tabText(d.PgGeral->currentIndex()); };
        const auto enter = [&](const QString& campo, QWidget* controle = nullptr) {
            QWidget* w = controle ? controle : d.EditItem(campo);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            return QApplication::focusWidget();
        };
        // From the PIS code Enter passes over the caption (which would open the registry).
        QWidget* depoisDoCodigo = enter("piscst");
        EXPECT_NE(depoisDoCodigo, d.EditItem("piscst"));
        EXPECT_NE(depoisDoCodigo, d.findChild<QPushButton*>("LbPis"));
        EXPECT_EQ(pagina(), "Pis");
        EXPECT_EQ(enter("pisstvpis"), d.EditItem("cofcst"));
        EXPECT_EQ(pagina(), "Cofins");
        EXPECT_EQ(enter("cofstvcofins"), d.EditItem("piscst"));
        EXPECT_EQ(pagina(), "Pis");

        QLineEdit* base = d.EditItem("pisvbc");
        base->setFocus();
        EXPECT_EQ(base->palette().color(QPalette::Base), CorEntrada);
        base->clear();
        QTest::keyClicks(base, "12.5");
        EXPECT_EQ(base->text(), "12,5");
        d.EditItem("piscst")->setFocus();
        EXPECT_EQ(base->palette().color(QPalette::Base), QApplication::palette(base).color(QPalette::Base));

        for (int i = 0; i < d.PgGeral->count(); ++i)
            if (d.PgGeral->tabText(i) == "Calculos Icms")
                d.PgGeral->setCurrentIndex(i);
        d.PgIcms->setCurrentIndex(1);
        EXPECT_EQ(enter("pdevol"), d.EditItem("vipidevol"));

        for (int i = 0; i < d.PgGeral->count(); ++i)
            if (d.PgGeral->tabText(i) == "Detalhamento veículo")
                d.PgGeral->setCurrentIndex(i);
        const struct
        {
            const char* de;
            const char* para;
        } ordem[] = {{"tpop", "chassi"},  {"nserie", "tpcomb"},     {"tpveic", "espveic"},
                     {"vin", "condveic"}, {"cmod", "ccordenatran"}, {"lota", "tprest"}};
        for (const auto& o : ordem) {
            QWidget* de = d.EditVeiculo(o.de) ? static_cast<QWidget*>(d.EditVeiculo(o.de))
                                              : d.findChild<QComboBox*>(o.de);
            QWidget* para = d.EditVeiculo(o.para) ? static_cast<QWidget*>(d.EditVeiculo(o.para))
                                                  : d.findChild<QComboBox*>(o.para);
            ASSERT_TRUE(de && para) << o.de;
            EXPECT_EQ(enter({}, de), para) << o.de;
        }
        d.reject();
    });
    TFormDetalheItem dialogo;
    dialogo.CarregarDetalhe(recno, "8", "PRODUTO P1");
    EXPECT_TRUE(aberto);
}

// The vehicle page: every coded field is chosen from its list and kept as the layout's code
// (the digits before the dash), and a stored code selects its text again when the page opens.
TEST_F(ComplementoItemTest, VehicleBoxesStoreTheLayoutsCodes)
{
    const struct
    {
        const char* campo;
        const char* texto;
        const char* codigo;
    } escolhas[] = {
        {"tpop", "2-Faturamento direto para consumidor final", "2"},
        {"tpcomb", "16-Álcool/Gasolina", "16"},
        {"tpveic", "14-CAMINHÃO", "14"},
        {"espveic", "2-CARGA", "2"},
        {"condveic", "3-Semiacabado", "3"},
        {"ccordenatran", "07-GRENA", "7"},
        {"tprest", "9-Outras", "9"},
    };
    const auto paginaVeiculo = [](TFormDetalheItem& d) {
        for (int i = 0; i < d.PgGeral->count(); ++i)
            if (d.PgGeral->tabText(i) == "Detalhamento veículo")
                d.PgGeral->setCurrentIndex(i);
    };
    dialogos.whenOpened<TFormDetalheItem>([&](TFormDetalheItem& d) {
        paginaVeiculo(d);
        for (const auto& e : escolhas) {
            auto* caixa = d.findChild<QComboBox*>(e.campo);
            ASSERT_TRUE(caixa) << e.campo;
            const int i = caixa->findText(e.texto);
            ASSERT_GE(i, 0) << e.texto;
            caixa->setCurrentIndex(i);
        }
        d.BtSalvarClick();
        d.reject();
    });
    {
        TFormDetalheItem dialogo;
        dialogo.CarregarDetalhe(recno, "8", "PRODUTO P1");
    }
    QStringList campos;
    for (const auto& e : escolhas)
        campos << QString("coalesce(") + e.campo + ",'')";
    QStringList esperado;
    for (const auto& e : escolhas)
        esperado << e.codigo;
    EXPECT_EQ(value("select concat_ws('|'," + campos.join(',') +
                    ") from detespecificoveicnovos where id_vendadet=" + recno),
              esperado.join('|'));

    dialogos.whenOpened<TFormDetalheItem>([&](TFormDetalheItem& d) {
        paginaVeiculo(d);
        for (const auto& e : escolhas) {
            auto* caixa = d.findChild<QComboBox*>(e.campo);
            ASSERT_TRUE(caixa) << e.campo;
            EXPECT_EQ(caixa->currentText(), e.texto) << e.campo;
        }
        d.reject();
    });
    TFormDetalheItem dialogo;
    dialogo.CarregarDetalhe(recno, "8", "PRODUTO P1");
}
