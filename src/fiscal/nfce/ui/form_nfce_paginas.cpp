// The two data pages of the NFC-e form: the documents the note refers to and the carrier with the
// volumes. Every write is the references' and the transport's rules (bound to the loaded movement
// and escaped there); the page reads its edits and shows the outcome.
#include "fiscal/nfce/ui/form_nfce.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "platform/sql/dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Index 1 gives Produtor and 2 gives Cupons; anything else, including the -1 of a combo with no
// choice, falls to NotasConhecimentos. CarregarReferencias goes the other way with a plain int
// cast, so the combo's order and the values of the enumerators have to stay in step.
TipoReferenciaNFCe TipoReferenciaDoIndiceNFCe(int i)
{
    return i == 1   ? TipoReferenciaNFCe::Produtor
           : i == 2 ? TipoReferenciaNFCe::Cupons
                    : TipoReferenciaNFCe::NotasConhecimentos;
}

} // namespace

// Rebuilds the whole grid from the database for the kind chosen in CbTipoReferencia. It also
// serves as the undo of a refused edit, since it throws away whatever the cells show. With no
// movement loaded, or a query that does not open, the grid is left with no rows.
void TNotaFiscalEletronicaConsumidor::CarregarReferencias()
{
    // Filling the grid is no typing.
    const QSignalBlocker carregando(DBGrid1);
    DBGrid1->clear();
    DBGrid1->setRowCount(0);
    if (doc_.Numero.isEmpty())
        return;
    // The first time the page opens on the coupons when the movement has coupon references.
    if (!DBGrid1->property("aberto").toBool()) {
        DBGrid1->setProperty("aberto", true);
        // Keeps whatever listens to the combo from running in the middle of this load; the query
        // below already reads the new index.
        const QSignalBlocker b(CbTipoReferencia);
        CbTipoReferencia->setCurrentIndex(int(TipoInicialReferenciasNFCe(doc_.Empresa, doc_.Numero)));
    }
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  SqlReferenciasNFCe(TipoReferenciaDoIndiceNFCe(CbTipoReferencia->currentIndex()),
                                     doc_.Empresa, doc_.Numero)))
        return;
    QStringList titulos;
    for (int c = 0; c < ds.fieldCount(); ++c)
        titulos << ds.field(c).name();
    DBGrid1->setColumnCount(int(titulos.size()));
    DBGrid1->setHorizontalHeaderLabels(titulos);
    // The first column is the reference's recno: it names the row written or removed, unseen.
    DBGrid1->setColumnHidden(0, true);
    const TipoReferenciaNFCe tipo = TipoReferenciaDoIndiceNFCe(CbTipoReferencia->currentIndex());
    for (ds.first(); !ds.eof(); ds.next()) {
        const int linha = DBGrid1->rowCount();
        DBGrid1->insertRow(linha);
        for (int c = 0; c < ds.fieldCount(); ++c) {
            auto* item = new QTableWidgetItem(ds.field(c).asString());
            // Grid column 0 is the recno, while the rule on editable columns counts from the first
            // visible one, hence the shift: grid column 3 is asked about as column 2.
            // DBGrid1ItemChanged applies the same shift when it writes.
            if (c == 0 || !ColunaEditavelReferenciasNFCe(tipo, c - 1))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(linha, c, item);
        }
        // The recno travels with the row as an integer under UserRole, on the hidden cell. Editing
        // and removal read it from there, so this cell has to exist before either can name the
        // row.
        DBGrid1->item(linha, 0)->setData(Qt::UserRole, ds.field(0).asString().toInt());
    }
}

// Writes one edited cell straight to its reference. The guard skips the recno column and rows
// whose first cell is not set yet, because without that cell there is no recno to write to.
void TNotaFiscalEletronicaConsumidor::DBGrid1ItemChanged(QTableWidgetItem* item)
{
    if (!item || item->column() == 0 || !DBGrid1->item(item->row(), 0))
        return;
    const int recno = DBGrid1->item(item->row(), 0)->data(Qt::UserRole).toInt();
    const TipoReferenciaNFCe tipo = TipoReferenciaDoIndiceNFCe(CbTipoReferencia->currentIndex());
    // A cell the table did not take shows again what the row holds.
    if (!AlterarReferenciaNFCe(doc_.Empresa, doc_.Numero, recno, tipo, item->column() - 1, item->text()))
        CarregarReferencias();
}

// Opens the entry panel that matches the kind listed, with its starting values and the focus on
// its first field.
void TNotaFiscalEletronicaConsumidor::SpeedButton2Click()
{
    switch (TipoReferenciaDoIndiceNFCe(CbTipoReferencia->currentIndex())) {
    case TipoReferenciaNFCe::NotasConhecimentos:
        MostrarPainel(PnReferencias);
        CbRefTipoConhecimento->setFocus();
        break;
    case TipoReferenciaNFCe::Produtor:
        // Emptied before it is filled, otherwise each opening of the panel would add the same list
        // of states again.
        ComboRefNFPUF->clear();
        ComboRefNFPUF->addItems(UfsReferenciaNFCe());
        MostrarPainel(PnReferenciasProdutor);
        EdtRefNFPSerie->setFocus();
        break;
    case TipoReferenciaNFCe::Cupons: {
        // The period ends today as the database server knows it, the date every workstation shares.
        const QDate hoje = DataHoje();
        // The proposed period runs from the first of the current month to today: opened on the
        // 17th, it offers the 1st to the 17th.
        DocumentoInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yyyy"));
        DocumentoFim->setText(hoje.toString("dd/MM/yyyy"));
        MostrarPainel(PnReferenciasCupom);
        CbTipoIncCupom->setFocus();
        break;
    }
    }
}

// Shows one of the three entry panels and hides the other two, so two kinds of reference are not
// being typed at once. The panel must be one of the three and not null, since it is raised without
// a check.
void TNotaFiscalEletronicaConsumidor::MostrarPainel(QWidget* painel)
{
    for (QWidget* p :
         std::initializer_list<QWidget*>{PnReferencias, PnReferenciasProdutor, PnReferenciasCupom})
        p->setVisible(p == painel);
    painel->raise();
}

void TNotaFiscalEletronicaConsumidor::CbRefTipoConhecimentoChange()
{
    // NF-e and CT-e are identified by an access key, the other kinds by the note's own data, and a
    // blank choice shows neither group. Clearing the fields of the group not in use matters
    // because SpeedButton3Click sends both groups whatever is visible.
    const QString tipo = CbRefTipoConhecimento->currentText();
    const bool chave = tipo == "NF-e" || tipo == "CT-e";
    GrupoChave->setVisible(chave);
    GrupoNotaFiscal->setVisible(!chave && !tipo.isEmpty());
    EdtRefChaveAcesso->clear();
    if (chave) {
        for (QLineEdit* e :
             {Edtref01serie, Edtref01Numero, Edtref01Modelo, Edtref01UF, Edtref01CNPJ, Edtref01MesRefEmis})
            e->clear();
        EdtRefChaveAcesso->setFocus();
    } else if (tipo == "Nota Fiscal") {
        Edtref01Modelo->setText("01");
        Edtref01serie->setFocus();
    }
}

void TNotaFiscalEletronicaConsumidor::Edtref01serieExit(QLineEdit* edit)
{
    // One exit handler serves several edits: the series has its own format and any other edit is
    // treated as a number. An empty result means the text was refused, so the focus returns to the
    // edit and the text stays for correction.
    const auto formatado =
        edit == Edtref01serie ? SerieReferenciaNFCe(edit->text()) : NumeroReferenciaNFCe(edit->text());
    if (!formatado) {
        edit->setFocus();
        return;
    }
    edit->setText(*formatado);
}

void TNotaFiscalEletronicaConsumidor::ImgPesqChaveClick()
{
    // The list shows the last 50 NFC-e; the key is read there and typed back by the user.
    PnEscolherNota->AbrirUltimas();
    Paginas->setCurrentWidget(PnEscolherNota);
    // The panel is only hidden, so what was already typed in it is still there when it is opened
    // again.
    PnReferencias->hide();
}

void TNotaFiscalEletronicaConsumidor::SpeedButton3Click()
{
    ReferenciaNFCe ref;
    ref.Tipo = CbRefTipoConhecimento->currentText();
    ref.Chave = EdtRefChaveAcesso->text().trimmed();
    ref.Serie = Edtref01serie->text();
    ref.NumeroNF = Edtref01Numero->text();
    ref.Modelo = Edtref01Modelo->text();
    ref.UF = Edtref01UF->text().toUpper();
    ref.MesEmissao = Edtref01MesRefEmis->text();
    ref.Cnpj = Edtref01CNPJ->text();
    // A refused reference leaves the panel open with its fields untouched, so the user can correct
    // them and try again. Only an accepted one clears, hides and reloads.
    if (!IncluirReferenciaNFCe(doc_.Empresa, doc_.Numero, ref))
        return;
    {
        // Clearing the choice must not run the combo's change handler, which would move the focus
        // and switch groups while the panel is being reset.
        const QSignalBlocker b(CbRefTipoConhecimento);
        CbRefTipoConhecimento->setCurrentIndex(-1);
    }
    for (QLineEdit* e : {EdtRefChaveAcesso, Edtref01serie, Edtref01Numero, Edtref01Modelo, Edtref01UF,
                         Edtref01CNPJ, Edtref01MesRefEmis})
        e->clear();
    PnReferencias->hide();
    CarregarReferencias();
    DBGrid1->setFocus();
}

void TNotaFiscalEletronicaConsumidor::SpeedReferenciasProdutorOKClick()
{
    ReferenciaNFCe ref;
    ref.Serie = EdtRefNFPSerie->text();
    ref.NumeroNF = EdtRefNFPnNF->text();
    ref.Modelo = ComboRefNFPModelo->currentText();
    ref.UF = ComboRefNFPUF->currentText();
    ref.MesEmissao = EdtRefNFPAAMM->text();
    ref.InscricaoEstadual = EdtRefNFPIE->text();
    ref.Cnpj = EdtRefNFPCNPJ->text();
    // The exemption goes beside the record as its own flag, because ReferenciaNFCe is filled only
    // with the typed state registration. After a successful insert only the edits are cleared; the
    // model, the state and the exemption mark stay as chosen.
    if (!IncluirReferenciaProdutorNFCe(doc_.Empresa, doc_.Numero, ref, CheckRefNFPIsento->isChecked()))
        return;
    for (QLineEdit* e : {EdtRefNFPSerie, EdtRefNFPnNF, EdtRefNFPAAMM, EdtRefNFPIE, EdtRefNFPCNPJ})
        e->clear();
    PnReferenciasProdutor->hide();
    CarregarReferencias();
    DBGrid1->setFocus();
}

void TNotaFiscalEletronicaConsumidor::CheckRefNFPIsentoClick()
{
    EdtRefNFPIE->setEnabled(!CheckRefNFPIsento->isChecked());
}

void TNotaFiscalEletronicaConsumidor::CbTipoIncCupomChange()
{
    // The text is compared letter by letter, accent included, so the combo's item must be spelled
    // exactly like this. CbModeloCupomChange and BtCupomVinculadoOkClick depend on the same
    // spelling.
    const bool periodo = CbTipoIncCupom->currentText() == "Por Periódo";
    GrupoPeriodo->setVisible(periodo);
    GrupoManual->setVisible(!periodo);
    if (!periodo)
        EdtNumEcf->setText("001");
    CbModeloCupom->setCurrentText("2C");
    // Comes last on purpose: should setting the model run CbModeloCupomChange, that handler moves
    // the focus on to the next field, and this line brings it back to the model.
    CbModeloCupom->setFocus();
}

void TNotaFiscalEletronicaConsumidor::CbModeloCupomChange()
{
    // The model chosen, the clerk goes on to the period or to the cash register's number.
    if (CbModeloCupom->currentIndex() < 0)
        return;
    const QString tipo = CbTipoIncCupom->currentText();
    if (tipo == "Por Periódo")
        DocumentoInicio->setFocus();
    else if (tipo == "Manualmente")
        EdtNumEcf->setFocus();
}

void TNotaFiscalEletronicaConsumidor::BtCupomVinculadoOkClick()
{
    const QString tipo = CbTipoIncCupom->currentText();
    if (tipo == "Manualmente")
        IncluirCupomNFCe(doc_.Empresa, doc_.Numero, CbModeloCupom->currentText(), EdtNumEcf->text(),
                         EdtNumCOO->text());
    else if (tipo == "Por Periódo")
        IncluirCuponsPeriodoNFCe(doc_.Empresa, doc_.Numero, CbModeloCupom->currentText(),
                                 QDate::fromString(DocumentoInicio->text(), "dd/MM/yyyy"),
                                 QDate::fromString(DocumentoFim->text(), "dd/MM/yyyy"));
    CarregarReferencias();
    DBGrid1->setFocus();
    PnReferenciasCupom->hide();
}

void TNotaFiscalEletronicaConsumidor::SpeedButton7Click()
{
    // With no current row Qt returns -1 and nothing happens. The recno comes from the hidden first
    // cell, and the grid is reloaded only when the removal is confirmed by the return value.
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || !DBGrid1->item(linha, 0))
        return;
    if (ExcluirReferenciaNFCe(doc_.Empresa, doc_.Numero, DBGrid1->item(linha, 0)->data(Qt::UserRole).toInt()))
        CarregarReferencias();
}

// Fills the carrier page in two steps: the names for the combo, then the values returned by
// LerTransporteNFCe. It overwrites every edit it loads, so callers that want to keep typed values
// must hand them over before calling it.
void TNotaFiscalEletronicaConsumidor::CarregarTransporte()
{
    {
        const QSignalBlocker b(DbgTransportadora);
        DbgTransportadora->clear();
        Dataset ds;
        if (AbrirSql(ds, &QvDbGlobal().Rede, "select nome from transpor order by nome"))
            for (ds.first(); !ds.eof(); ds.next())
                DbgTransportadora->addItem(ds.fieldByName("nome").asString());
    }
    const TransporteNFCe t = LerTransporteNFCe();
    DbgTransportadora->setCurrentText(t.Nome);
    DbPlaca->setText(t.Placa);
    DbUf1->setText(t.UfPlaca);
    DbCnpj->setText(t.Cnpj);
    DbEndereco->setText(t.Endereco);
    DbMunicipio->setText(t.Municipio);
    DbUf2->setText(t.Uf);
    DbInscricao->setText(t.Inscricao);
    DbQuantidade->setText(t.Quantidade);
    AjustarQuantidadeTransporte();
    DbEspecie->setText(t.Especie);
    DbMarca->setText(t.Marca);
    DbNumero->setText(t.Numero);
    DbPesoBruto->setText(t.PesoBruto);
    DbPesoLiquido->setText(t.PesoLiquido);
    // Only the first character of the freight type is compared: a value of " 1" is trimmed to "1"
    // and picks the first item that begins with 1. When nothing matches, findText returns -1 and
    // the first item is taken.
    const int frete = rdTipoFrete->findText(t.Frete.trimmed().left(1), Qt::MatchStartsWith);
    rdTipoFrete->setCurrentIndex(frete < 0 ? 0 : frete);
}

void TNotaFiscalEletronicaConsumidor::AjustarQuantidadeTransporte()
{
    // The setting is looked up on each load of the page. When it is off the quantity can be read
    // but not typed, and the silver background tells the user so.
    const bool editavel = ConfigAtiva("nfqtdetransporte");
    DbQuantidade->setReadOnly(!editavel);
    DbQuantidade->setStyleSheet(editavel ? QString() : QStringLiteral("background-color: silver;"));
}

// The reverse of CarregarTransporte: collects the edits as they stand, saved or not. Of the
// freight type only the first character is kept, which is what the load searches for.
TransporteNFCe TNotaFiscalEletronicaConsumidor::TransporteDaTela() const
{
    TransporteNFCe t;
    t.Nome = DbgTransportadora->currentText();
    t.Placa = DbPlaca->text();
    t.UfPlaca = DbUf1->text();
    t.Cnpj = DbCnpj->text();
    t.Endereco = DbEndereco->text();
    t.Municipio = DbMunicipio->text();
    t.Uf = DbUf2->text();
    t.Inscricao = DbInscricao->text();
    t.Quantidade = DbQuantidade->text();
    t.Especie = DbEspecie->text();
    t.Marca = DbMarca->text();
    t.Numero = DbNumero->text();
    t.PesoBruto = DbPesoBruto->text();
    t.PesoLiquido = DbPesoLiquido->text();
    t.Frete = rdTipoFrete->currentText().left(1);
    return t;
}

void TNotaFiscalEletronicaConsumidor::DbgTransportadoraCloseUp()
{
    // The carrier found goes to the row with what the page already holds.
    if (EscolherTransportadoraNFCe(DbgTransportadora->currentText(), TransporteDaTela()))
        CarregarTransporte();
}

void TNotaFiscalEletronicaConsumidor::BtLimparDadosClick()
{
    // The weights stay as the page shows them, typed or not yet saved.
    LimparTransportadoraNFCe(DbQuantidade->text(),
                             PesosTransporteNFCe{DbPesoBruto->text(), DbPesoLiquido->text()});
    CarregarTransporte();
}

void TNotaFiscalEletronicaConsumidor::CaminhaoClick()
{
    AbrirJanela("TTabelasAdmin.EditarTransportadora", "Tabela de Transportadora");
    // Reads the carrier names again and puts the values of LerTransporteNFCe back into the edits.
    CarregarTransporte();
}
