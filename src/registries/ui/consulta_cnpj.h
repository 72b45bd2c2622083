#pragma once

#include "registries/consulta_cnpj_regras.h"

#include <QDialog>

class QLineEdit;

// The CNPJ lookup window: the CNPJ typed, the company's data shown after "Consulta".
class TFormConsultaCnpj : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConsultaCnpj(QWidget* parent = nullptr);

    // Runs the lookup of the digits of EditCNPJ and fills the boxes, or tells why not.
    void ConsultaClick();
    DadosCnpj dados() const;

    QLineEdit* EditCNPJ;
    QLineEdit *EditRazaoSocial, *EditTipo, *EditFantasia, *EditEndereco, *EditNumero, *EditComplemento,
        *EditBairro, *EditCidade, *EditUF, *EditCEP, *EditSituacao;

private:
    void mostrar(const DadosCnpj& d);
};

// Shows the lookup for the CNPJ modally and, once it is closed, copies what it found into the
// current row of `ds` (left in edit for the registry to save or cancel). `tabela` is the
// calling registry's table ("cliente", "fornec", "clipot"); `editar`, when given, is how the
// registry puts a browsed row in edit (GravarDadosCnpj).
void ConsultarCnpj(const QString& cnpj, Dataset* ds, const QString& tabela,
                   const std::function<bool()>& editar = {});
